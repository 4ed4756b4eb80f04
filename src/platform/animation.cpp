/*
 * Plays keyframe clips on an object and the objects below it. Play picks a clip and shows its
 * first pose, Update moves the time on, and ApplyAt evaluates the tracks of the playing clip and
 * writes the values into their target objects. Clips are held by pointer and must outlive the
 * player.
 */
#include "platform/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"

namespace wd {

std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name) {
    if (name == "x") return AnimatedProperty::X;
    if (name == "y") return AnimatedProperty::Y;
    if (name == "rotation") return AnimatedProperty::Rotation;
    if (name == "scaleX") return AnimatedProperty::ScaleX;
    if (name == "scaleY") return AnimatedProperty::ScaleY;
    if (name == "width") return AnimatedProperty::Width;
    if (name == "height") return AnimatedProperty::Height;
    if (name == "opacity") return AnimatedProperty::Opacity;
    if (name == "shown") return AnimatedProperty::Shown;
    return std::nullopt;
}

float AnimationTrack::Evaluate(double time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The keys must be sorted by time. The two returns above guarantee a key on either side of
    // `time`, so `next - 1` is valid. Keys of 0 at second 0 and 10 at second 2 give 2.5 at 0.5
    // seconds.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](double t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    // Visibility does not blend: the earlier key's value holds until the next key is reached.
    if (property == AnimatedProperty::Shown || b.time <= a.time) return a.value;
    const double u = (time - a.time) / (b.time - a.time);
    return static_cast<float>(a.value + (b.value - a.value) * u);
}

void ApplyAnimatedValue(Object& object, AnimatedProperty property, float value) {
    switch (property) {
        case AnimatedProperty::X: object.position.x = value; break;
        case AnimatedProperty::Y: object.position.y = value; break;
        case AnimatedProperty::Rotation: object.rotation = value; break;
        case AnimatedProperty::ScaleX: object.scale.x = value; break;
        case AnimatedProperty::ScaleY: object.scale.y = value; break;
        case AnimatedProperty::Width: object.size.x = value; break;
        case AnimatedProperty::Height: object.size.y = value; break;
        case AnimatedProperty::Opacity: object.AddOpacityGroup().alpha = value; break;
        case AnimatedProperty::Shown: object.SetActive(value >= 0.5f); break;
    }
}

void AnimationPlayer::AddClip(const AnimationClip* clip) {
    if (clip == nullptr) return;
    clips_[clip->name] = clip;
    // The first clip added is the one Play without a name starts; a later clip of the same name
    // replaces it in the lookup but not here.
    if (default_ == nullptr) default_ = clip;
}

const AnimationClip* AnimationPlayer::FindClip(std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

void AnimationPlayer::Play(std::string_view name) {
    const AnimationClip* clip = FindClip(name);
    // An unknown name leaves the clip already playing untouched.
    if (clip == nullptr) return;
    current_ = playing_ = clip;
    time_ = 0.0;
    ApplyAt(0.0);
}

void AnimationPlayer::Play() {
    if (default_ == nullptr) return;
    current_ = playing_ = default_;
    time_ = 0.0;
    ApplyAt(0.0);
}

// The objects keep the pose last applied.
void AnimationPlayer::Stop() { playing_ = nullptr; }

void AnimationPlayer::Update(double dt) {
    if (playing_ == nullptr) return;
    time_ += dt;
    if (time_ >= playing_->length) {
        // Keeps the overshoot, so a loop of 2 seconds at 4.5 goes on from 0.5. The length test
        // avoids a remainder by zero.
        if (playing_->loop && playing_->length > 0.0) {
            time_ = std::fmod(time_, playing_->length);
        } else {
            time_ = playing_->length;
            // The final pose has to be applied before `playing_` is cleared, since ApplyAt does
            // nothing without a playing clip.
            ApplyAt(time_);
            playing_ = nullptr;
            return;
        }
    }
    ApplyAt(time_);
}

void AnimationPlayer::ApplyAt(double time) {
    if (playing_ == nullptr) return;
    for (const AnimationTrack& track : playing_->tracks) {
        // An empty path means the owner itself; a track whose object is not found is skipped.
        Object* target = track.path.empty() ? &owner_ : owner_.Find(track.path);
        if (target != nullptr) ApplyAnimatedValue(*target, track.property, track.Evaluate(time));
    }
}

}  // namespace wd
