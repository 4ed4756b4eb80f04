// Video clips are the game's own animated scenes: layers of pictures and
// procedural star fields moved by tracks over the clip's duration. A player
// either renders to the camera's far plane (seen behind the whole UI) or to a
// texture (not seen by the camera).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/geometry.h"
#include "platform/media.h"

namespace wd {

struct VideoLayer {
    enum class Kind { Picture, Stars, Fill };
    Kind kind = Kind::Picture;
    const Picture* picture = nullptr;  // Picture layers
    Vec2 position{960, 540};           // centre on the reference canvas
    Vec2 size{1920, 1080};
    float rotation = 0.0f;
    Color tint;
    // Stars layers: `count` small glowing points spread over `size` around
    // `position`, each twinkling with its own phase and drifting by `drift`
    // pixels a second (wrapping around the area).
    int count = 0;
    unsigned seed = 1;
    float minRadius = 1.0f;
    float maxRadius = 3.0f;
    float twinkle = 0.0f;  // 0 steady .. 1 fully blinking
    Vec2 drift{0, 0};
    // Tracks with an empty path; X/Y/Rotation/ScaleX/ScaleY/Width/Height/Opacity.
    std::vector<AnimationTrack> tracks;
};

struct VideoClip {
    std::string name;
    double seconds = 1.0;
    Color background{0, 0, 0, 1};
    std::vector<VideoLayer> layers;
};

// One thing to draw for a video frame, in reference-canvas pixels.
struct VideoSprite {
    const Picture* picture = nullptr;  // null: a filled disc (star) or a filled rect
    bool disc = false;
    Vec2 center;
    Vec2 size;
    float rotation = 0.0f;
    Color tint;
};

// The sprites of `clip` at `time`, back to front (background first as a rect).
std::vector<VideoSprite> EvaluateVideo(const VideoClip& clip, double time);
// The clip's background: a rect over the whole canvas.
VideoSprite BackgroundOf(const VideoClip& clip);
// Adds the sprites of one layer of a clip at `time` to `sprites`: none while
// it is hidden, one for a picture or a fill, one a star for stars.
void EvaluateLayer(const VideoLayer& layer, double time, std::vector<VideoSprite>& sprites);

enum class RenderTarget { CameraFarPlane, Texture };

class VideoPlayer {
public:
    const VideoClip* clip = nullptr;
    bool isLooping = false;
    bool playOnAwake = false;
    RenderTarget renderTarget = RenderTarget::CameraFarPlane;
    float cameraAlpha = 1.0f;
    // Called once when a clip that does not loop reaches its end (and on every
    // wrap of a looping clip).
    std::function<void()> onLoopPointReached;

    void Play();     // from the start when stopped, or goes on when paused
    void Stop();     // back to the start, nothing shown
    void Pause();
    void Prepare() { prepared_ = true; }
    bool IsPrepared() const { return prepared_; }
    bool IsPlaying() const { return playing_; }
    double Time() const { return time_; }
    // True when it shows a frame: playing or paused mid-clip.
    bool HasFrame() const { return started_; }

    void Update(double dt);  // frame loop

private:
    const VideoClip* playedClip_ = nullptr;
    bool playing_ = false;
    bool started_ = false;
    bool prepared_ = false;
    double time_ = 0.0;
};

}  // namespace wd
