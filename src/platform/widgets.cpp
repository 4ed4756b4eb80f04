/*
 * Holds the behaviour of the widgets that do more than store fields. Slider and Dropdown bring a
 * new value into range, compare it with the old one and notify listeners only on a real change.
 * ScrollView turns pixels into a normalised position, and ParticleEffect emits particles on Play()
 * and ages them in Update() until they expire.
 */
#include "platform/widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"

namespace wd {

Vec2 Image::PictureSize() const {
    if (picture == nullptr) return {0, 0};
    return {static_cast<float>(picture->width), static_cast<float>(picture->height)};
}

float Slider::Clamp(float value) const {
    if (whole_) value = std::round(value);
    // std::clamp needs its lower bound not to exceed the upper one, so the two are sorted first.
    const float lo = std::min(min_, max_);
    const float hi = std::max(min_, max_);
    return std::clamp(value, lo, hi);
}

void Slider::Apply(float value) {
    const float clamped = Clamp(value);
    // Compares the value after clamping: dragging on past the end fires nothing, and a listener
    // that sets the same value again does not loop.
    if (clamped == value_) return;
    value_ = clamped;
    // Copy: a listener may add listeners.
    const auto listeners = onValueChanged;
    for (const auto& listener : listeners) listener(value_);
}

void Slider::SetMin(float value) {
    min_ = whole_ ? std::round(value) : value;
    // The bound being set wins and pushes the other along: a minimum of 5 on a 0..1 slider makes
    // it 5..5, and Apply() then moves the value to 5.
    if (max_ < min_) max_ = min_;
    Apply(value_);
}

void Slider::SetMax(float value) {
    max_ = whole_ ? std::round(value) : value;
    if (min_ > max_) min_ = max_;
    Apply(value_);
}

void Slider::SetValue(float value) { Apply(value); }

void Slider::SetWholeNumbers(bool whole) {
    whole_ = whole;
    if (whole_) {
        min_ = std::round(min_);
        max_ = std::round(max_);
    }
    Apply(value_);
}

void Slider::SetNormalized(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Halfway along 1..10 is 5.5, which a whole-number slider rounds to 6.
    Apply(min_ + (max_ - min_) * t);
}

float Slider::Normalized() const {
    if (max_ == min_) return 0.0f;
    return (value_ - min_) / (max_ - min_);
}

void Dropdown::SetValue(int index) {
    // With no options `last` is 0, so the index stays 0 instead of becoming -1.
    const int last = std::max(0, static_cast<int>(options.size()) - 1);
    const int clamped = std::clamp(index, 0, last);
    if (clamped == value_) return;
    value_ = clamped;
    const auto listeners = onValueChanged;
    for (const auto& listener : listeners) listener(value_);
}

void ScrollView::ScrollBy(Object& viewport, Vec2 pixels) {
    if (content == nullptr) return;
    // The range is how far the content sticks out of the viewport: 1500 in 1000 leaves 500, so 50
    // pixels move the position by 0.1. Content that fits does not scroll.
    const float rangeX = std::max(0.0f, content->size.x - viewport.size.x);
    const float rangeY = std::max(0.0f, content->size.y - viewport.size.y);
    if (horizontal && rangeX > 0) position.x = std::clamp(position.x + pixels.x / rangeX, 0.0f, 1.0f);
    if (vertical && rangeY > 0) position.y = std::clamp(position.y + pixels.y / rangeY, 0.0f, 1.0f);
}

namespace {

// A small deterministic generator so effects look the same in every run.
float NextUnit(unsigned& state) {
    state = state * 1664525u + 1013904223u;
    // The lowest 8 bits are dropped because they repeat soonest in this kind of generator.
    return static_cast<float>((state >> 8) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace

void ParticleEffect::Play() {
    // Seeded on the first Play() only; later bursts carry on the sequence and so differ from the
    // first.
    if (state_ == 0) state_ = seed == 0 ? 1 : seed;
    for (int i = 0; i < burst; ++i) {
        Particle p;
        const float angle = NextUnit(state_) * 6.2831853f;
        const float speedScale = 0.35f + 0.65f * NextUnit(state_);
        p.velocity = {std::cos(angle) * speed * speedScale, std::sin(angle) * speed * speedScale};
        // Between 60% and 100% of `lifetime`, so a burst thins out instead of vanishing at once:
        // 1.2 gives 0.72 to 1.2 seconds.
        p.life = lifetime * (0.6f + 0.4f * NextUnit(state_));
        p.radius = radius * (0.5f + 0.5f * NextUnit(state_));
        particles_.push_back(p);
    }
}

void ParticleEffect::Stop() { particles_.clear(); }

void ParticleEffect::Update(double dt) {
    const float step = static_cast<float>(dt);
    for (Particle& p : particles_) {
        p.age += step;
        p.velocity.y += gravity * step;
        p.position = p.position + p.velocity * step;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

}  // namespace wd
