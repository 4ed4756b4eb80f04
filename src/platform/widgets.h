// The widgets an object can carry. Each object has at most one of each kind.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/media.h"

namespace wd {

class Object;

enum class TextAlign { Left, Center, Right };

// A text widget. `text` may hold rich-text colour tags; `color` is the tint
// of untagged text.
struct Text {
    std::string text;
    Color color;
    float fontSize = 36.0f;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool wrap = true;
    // Height the text wants at the current width (set by the front-end's text
    // measurer; 0 until measured). Vertical size fitters read it.
    float preferredHeight = 0.0f;
};

enum class FillMethod { None, Horizontal, Vertical, Radial };

struct Image {
    const Picture* picture = nullptr;  // null draws a plain rectangle in `tint`
    Color tint;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;  // 0..1, used by the fill methods
    // Pixel size of the picture (0x0 without one).
    Vec2 PictureSize() const;
};

struct Button {
    bool interactable = true;
    std::function<void()> onClick;
    // What the button does, as written in the scene ("Menu.MenuButton Wish").
    std::string action;
    // Keys of the keyboard that press it too ("Escape", "Space", "Enter").
    std::vector<std::string> keys;
};

// The keys a button may be bound to.
inline bool IsButtonKey(const std::string& key) { return key == "Escape" || key == "Space" || key == "Enter"; }

// A slider whose value always stays within [minValue, maxValue]. The
// value-changed event fires on every change of the value, whether the player
// drags it or code sets the value or the bounds.
class Slider {
public:
    float Min() const { return min_; }
    float Max() const { return max_; }
    float Value() const { return value_; }
    bool WholeNumbers() const { return whole_; }

    void SetMin(float value);
    void SetMax(float value);
    void SetValue(float value);
    void SetWholeNumbers(bool whole);
    // Sets the value from a 0..1 position along the track (dragging).
    void SetNormalized(float t);
    float Normalized() const;

    bool interactable = true;
    std::vector<std::function<void(float)>> onValueChanged;

private:
    void Apply(float value);
    float Clamp(float value) const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool whole_ = false;
};

class Dropdown {
public:
    std::vector<std::string> options;
    bool interactable = true;
    bool expanded = false;  // the option list is open
    std::vector<std::function<void(int)>> onValueChanged;

    int Value() const { return value_; }
    // Selects an option; out-of-range indexes are clamped. Fires on change.
    void SetValue(int index);

private:
    int value_ = 0;
};

// Multiplies the opacity of the object and everything below it.
struct OpacityGroup {
    float alpha = 1.0f;
    bool interactable = true;  // false blocks clicks below it
};

// Sets the object's height to what its content wants.
struct SizeFitter {
    enum class Fit { Unconstrained, PreferredSize };
    Fit verticalFit = Fit::Unconstrained;
};

// Places the shown children in their current sibling order.
struct LayoutGroup {
    enum class Kind { Row, Column, Grid };
    Kind kind = Kind::Column;
    float spacing = 0.0f;
    float padding = 0.0f;
    Vec2 cellSize{100, 100};  // Grid cells; Row/Column use each child's size
    int columns = 1;          // Grid
    bool center = true;       // Row/Column: centre children across the axis
};

// A viewport that scrolls its content child vertically (and horizontally
// when enabled). `position` is 0 at the top, 1 at the bottom.
struct ScrollView {
    Object* content = nullptr;
    bool vertical = true;
    bool horizontal = false;
    Vec2 position{0, 0};  // normalised, 0..1 on each axis
    void ScrollBy(Object& viewport, Vec2 pixels);
};

// A burst or a stream of glowing particles.
class ParticleEffect {
public:
    struct Particle {
        Vec2 position;  // relative to the effect's object
        Vec2 velocity;
        float age = 0.0f;
        float life = 1.0f;
        float radius = 4.0f;
    };

    Color color{1.0f, 0.9f, 0.5f, 1.0f};
    int burst = 30;          // particles emitted on Play()
    float lifetime = 1.2f;   // seconds
    float speed = 300.0f;    // pixels a second
    float radius = 5.0f;
    float gravity = 200.0f;  // pixels a second squared, downwards
    unsigned seed = 7;

    void Play();
    void Stop();
    bool IsPlaying() const { return !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    void Update(double dt);

private:
    std::vector<Particle> particles_;
    unsigned state_ = 0;
};

}  // namespace wd
