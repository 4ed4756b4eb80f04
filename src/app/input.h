// Mouse input on the object tree, in canvas pixels: which object a press
// lands on, and what presses, drags, releases and the wheel do to buttons,
// sliders, dropdowns and scroll views. No SDL here, so it runs in tests.
#pragma once

#include <optional>

#include "platform/geometry.h"
#include "platform/object.h"

namespace wd {

// The topmost shown object under `point` that catches the pointer: anything
// with an image, a text or a pointer widget, tested from the last drawn down,
// children of a scroll view only inside its viewport. Opacity groups that
// are not interactable let the pointer through everything below them.
Object* TopmostUnder(Object& root, Vec2 point);

// The object whose widget reacts to a press at `point`: the nearest object,
// from the topmost one up through its parents, with a button, slider,
// dropdown or scroll view. Null when nothing is there or when that widget
// is switched off (a disabled button still swallows the press).
Object* PressTarget(Object& root, Vec2 point);

// The button to draw lighter with the mouse at `point`: the one a click
// there would press, when it does something and is not a tap-anywhere area
// (half the canvas or more). Null otherwise.
Object* HoverTarget(Object& root, Vec2 point);

// The scroll bar's thumb of a vertical scroll view whose content is taller
// than it: its top and bottom in the viewport's own centred coordinates.
// None when the content fits (there is nothing to scroll).
struct ScrollThumb {
    float top = 0.0f;
    float bottom = 0.0f;
};
std::optional<ScrollThumb> VerticalScrollThumb(const Object& viewport);

// Can this object's widgets react now (shown, every opacity group above lets
// clicks through, and the widget itself is interactable)?
bool ButtonClickable(const Object& object);
bool SliderDraggable(const Object& object);
bool DropdownClickable(const Object& object);

// The 0..1 position of `point` along a slider's width, in its own axes.
float SliderPositionAt(const Object& slider, Vec2 point);

// The open list of a dropdown: one row per option under the dropdown, each
// as large as the dropdown itself. Row `index` as a transform of the
// dropdown's own centred coordinates, like Object::WorldTransform().
Transform2D DropdownRowTransform(const Object& dropdown, int index);
// The option row under `point` of an expanded dropdown.
std::optional<int> DropdownRowAt(const Object& dropdown, Vec2 point);
// The first shown, expanded dropdown in the tree (drawn on top of all).
Object* ExpandedDropdown(Object& root);

// Follows one pointer (the mouse) through press, drag and release.
class PointerInput {
public:
    // Canvas pixels the pointer must travel before a press on a button
    // inside a scroll view turns into scrolling.
    static constexpr float kDragThreshold = 12.0f;
    // Canvas pixels one notch of the wheel scrolls.
    static constexpr float kWheelStep = 80.0f;

    void Press(Object& root, Vec2 point);
    void Move(Object& root, Vec2 point);
    void Release(Object& root, Vec2 point);
    // `notches` > 0 scrolls up (the content moves down).
    void Wheel(Object& root, Vec2 point, float notches);
    // Forgets the press in progress (the scene was rebuilt).
    void Cancel();

    // The button held down right now, for drawing it pressed.
    const Object* PressedButton() const { return button_; }

private:
    bool Alive(Object& root, const Object* object) const;

    Object* button_ = nullptr;    // pressed button, clicked on release over it
    Object* dropdown_ = nullptr;  // pressed dropdown, toggled on release over it
    Object* slider_ = nullptr;    // slider being dragged
    Object* scroll_ = nullptr;    // scroll view being dragged (or that may be)
    bool scrolling_ = false;      // the drag moves the scroll view
    Vec2 pressPoint_{0, 0};
    Vec2 lastPoint_{0, 0};
};

}  // namespace wd
