/*
 * Turns a clip and a time into a flat, back-to-front list of sprites, and keeps a playback clock.
 * Evaluation stores nothing between calls: tracks are read at the given time and stars are
 * generated again from their seed, so times may be asked for in any order. VideoPlayer moves only
 * its time and flags and does not evaluate the clip itself.
 */
#include "platform/video.h"

#include <algorithm>
#include <cmath>

namespace wd {

namespace {

// An xorshift step, whose low 24 bits are scaled to 0..1 with both ends possible. A state of 0
// would stay 0 for good, so callers must pass another value.
float Unit(unsigned& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float Wrap(float v, float lo, float span) {
    if (span <= 0) return v;
    // std::fmod keeps the sign of its first argument, hence the correction: -30 in an area from 0
    // with span 1920 gives -30, then 1890.
    float r = std::fmod(v - lo, span);
    if (r < 0) r += span;
    return lo + r;
}

}  // namespace

VideoSprite BackgroundOf(const VideoClip& clip) {
    VideoSprite background;
    background.center = {960, 540};
    background.size = {1920, 1080};
    background.tint = clip.background;
    return background;
}

std::vector<VideoSprite> EvaluateVideo(const VideoClip& clip, double time) {
    std::vector<VideoSprite> sprites{BackgroundOf(clip)};
    for (const VideoLayer& layer : clip.layers) EvaluateLayer(layer, time, sprites);
    return sprites;
}

void EvaluateLayer(const VideoLayer& layer, double time, std::vector<VideoSprite>& sprites) {
    Vec2 center = layer.position;
    Vec2 size = layer.size;
    Vec2 scale{1, 1};
    float rotation = layer.rotation;
    Color tint = layer.tint;
    // A track replaces the layer's own value, so of two tracks on one property the later one wins.
    for (const AnimationTrack& track : layer.tracks) {
        const float v = track.Evaluate(time);
        switch (track.property) {
            case AnimatedProperty::X: center.x = v; break;
            case AnimatedProperty::Y: center.y = v; break;
            case AnimatedProperty::Rotation: rotation = v; break;
            case AnimatedProperty::ScaleX: scale.x = v; break;
            case AnimatedProperty::ScaleY: scale.y = v; break;
            case AnimatedProperty::Width: size.x = v; break;
            case AnimatedProperty::Height: size.y = v; break;
            // Opacity scales the layer's own alpha instead of replacing it: 0.8 with a track value
            // of 0.5 gives 0.4.
            case AnimatedProperty::Opacity: tint.a = layer.tint.a * v; break;
            case AnimatedProperty::Shown: if (v < 0.5f) tint.a = 0; break;
        }
    }
    if (tint.a <= 0.0f) return;
    // Scaling waits until the tracks are read, so the order of Width and ScaleX tracks does not
    // matter.
    size = {size.x * scale.x, size.y * scale.y};

    switch (layer.kind) {
        case VideoLayer::Kind::Picture:
        case VideoLayer::Kind::Fill: {
            VideoSprite s;
            s.picture = layer.kind == VideoLayer::Kind::Picture ? layer.picture : nullptr;
            s.center = center;
            s.size = size;
            s.rotation = rotation;
            s.tint = tint;
            sprites.push_back(s);
            break;
        }
        case VideoLayer::Kind::Stars: {
            unsigned state = layer.seed == 0 ? 1u : layer.seed;
            const float left = center.x - size.x / 2;
            const float top = center.y - size.y / 2;
            // Each star takes five numbers in a fixed order. Adding, dropping or swapping a draw
            // changes the look of existing star fields.
            for (int i = 0; i < layer.count; ++i) {
                const float x0 = left + Unit(state) * size.x;
                const float y0 = top + Unit(state) * size.y;
                const float r = layer.minRadius + (layer.maxRadius - layer.minRadius) * Unit(state);
                const float phase = Unit(state) * 6.2831853f;
                const float rate = 0.6f + 1.8f * Unit(state);
                const float blink = 0.5f + 0.5f * std::sin(static_cast<float>(time) * rate + phase);
                VideoSprite s;
                s.disc = true;
                // Computed from the start position and the full time, not step by step, so no
                // earlier frame is needed.
                s.center = {Wrap(x0 + layer.drift.x * static_cast<float>(time), left, size.x),
                            Wrap(y0 + layer.drift.y * static_cast<float>(time), top, size.y)};
                s.size = {2 * r, 2 * r};
                s.tint = tint;
                // With twinkle 0.4 the alpha swings between 60% and 100% of the layer's.
                s.tint.a = tint.a * (1.0f - layer.twinkle * (1.0f - blink));
                sprites.push_back(s);
            }
            break;
        }
    }
}

void VideoPlayer::Play() {
    if (clip == nullptr) return;
    // A new clip, a stopped player or a finished clip starts from the beginning.
    if (clip != playedClip_ || !started_ || time_ >= clip->seconds) time_ = 0.0;
    playedClip_ = clip;
    playing_ = true;
    started_ = true;
    prepared_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    // Clearing this is what sets Stop() apart from Pause(): HasFrame() turns false and the next
    // Play() starts at 0.
    started_ = false;
    time_ = 0.0;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Update(double dt) {
    if (!playing_ || clip == nullptr) return;
    time_ += dt;
    if (time_ < clip->seconds) return;
    if (isLooping && clip->seconds > 0) {
        // Keeps the overshoot: a 10 second clip at 10.02 goes on from 0.02. A step longer than
        // several rounds still makes one call.
        time_ = std::fmod(time_, clip->seconds);
        if (onLoopPointReached) onLoopPointReached();
    } else {
        // A clip that does not loop ends on its last frame.
        time_ = clip->seconds;
        // Cleared before the callback, so that a Play() made inside it stays in force.
        playing_ = false;
        if (onLoopPointReached) onLoopPointReached();
    }
}

}  // namespace wd
