// Animation clips are data: tracks of an object's position, rotation, scale,
// size, opacity and shown state over time. Players evaluate them every frame,
// headless too, because gameplay reads the animated values (the cooking arrow).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wd {

class Object;

enum class AnimatedProperty { X, Y, Rotation, ScaleX, ScaleY, Width, Height, Opacity, Shown };

std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name);

struct Keyframe {
    double time = 0.0;
    float value = 0.0f;
};

struct AnimationTrack {
    std::string path;  // child path from the animated object; "" for the object itself
    AnimatedProperty property = AnimatedProperty::X;
    std::vector<Keyframe> keys;  // sorted by time

    // Linear between keys, held before the first and after the last.
    // Shown tracks step: the value of the last key at or before `time`.
    float Evaluate(double time) const;
};

struct AnimationClip {
    std::string name;
    double length = 0.0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

// Writes one track's value to an object.
void ApplyAnimatedValue(Object& object, AnimatedProperty property, float value);

class AnimationPlayer {
public:
    explicit AnimationPlayer(Object& owner) : owner_(owner) {}

    // The object the player animates (the clips' paths start there).
    Object& Owner() const { return owner_; }

    void AddClip(const AnimationClip* clip);
    void SetDefaultClip(const AnimationClip* clip) { default_ = clip; }
    const AnimationClip* DefaultClip() const { return default_; }
    const AnimationClip* FindClip(std::string_view name) const;

    // Plays a named clip from its start; an unknown name does nothing.
    void Play(std::string_view name);
    // Plays the default clip from its start.
    void Play();
    // Stops where it is; the animated values stay as they are.
    void Stop();

    bool IsPlaying() const { return playing_ != nullptr; }
    const AnimationClip* Current() const { return current_; }
    double Time() const { return time_; }

    // Advances by `dt` seconds and writes the values. Called by the frame loop.
    void Update(double dt);

private:
    void ApplyAt(double time);

    Object& owner_;
    std::map<std::string, const AnimationClip*, std::less<>> clips_;
    const AnimationClip* default_ = nullptr;
    const AnimationClip* current_ = nullptr;  // last clip played
    const AnimationClip* playing_ = nullptr;  // null when stopped or ended
    double time_ = 0.0;
};

}  // namespace wd
