/*
 * Turns pointer presses, moves, releases and wheel steps into changes of the widgets in an object
 * tree. A hit test finds the topmost object under a point, and the search then climbs its parents
 * to the first widget that takes the event. Press() remembers the widgets concerned, Move() drags
 * a slider or scrolls, and Release() clicks a button or toggles a dropdown. The tree may change
 * between these calls, so remembered pointers are looked up in it again before use. Widget
 * rectangles are centred on their own origin, and canvas points are brought into those coordinates
 * by inverting the widget's transform.
 */
#include "app/input.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace wd {

namespace {

// The point in the transform's own coordinates (none when it is degenerate).
std::optional<Vec2> ToLocal(const Transform2D& t, Vec2 point) {
    // Inverts x = a*lx + c*ly + tx and y = b*lx + d*ly + ty. With a = d = 2, b = c = 0 and a
    // translation of (100, 50), the point (120, 60) gives det 4 and the local point (10, 5). A
    // scale of zero makes det zero, and there is no inverse.
    const float det = t.a * t.d - t.b * t.c;
    if (std::fabs(det) < 1e-9f) return std::nullopt;
    const float px = point.x - t.tx;
    const float py = point.y - t.ty;
    return Vec2{(t.d * px - t.c * py) / det, (-t.b * px + t.a * py) / det};
}

bool InsideRect(const Transform2D& t, Vec2 size, Vec2 point) {
    const std::optional<Vec2> local = ToLocal(t, point);
    return local && std::fabs(local->x) <= size.x / 2 && std::fabs(local->y) <= size.y / 2;
}

// Images and texts count although they do nothing when pressed: they block whatever lies behind
// them.
bool CatchesPointer(const Object& object) {
    return object.GetImage() || object.GetText() || object.GetButton() || object.GetSlider() ||
           object.GetDropdown() || object.GetScrollView();
}

// Searches depth first, the last child before the first and children before their parent, so the
// first hit is the one on top. An inactive object or a group that is not interactable takes its
// whole subtree out, and the press can reach what lies behind. Children are tried even where they
// stick out of their parent, except under a scroll view.
Object* TopmostIn(Object& object, Vec2 point) {
    if (!object.ActiveSelf()) return nullptr;
    if (const OpacityGroup* group = object.GetOpacityGroup(); group && !group->interactable) return nullptr;
    // A scroll view shows its content only inside its viewport.
    if (object.GetScrollView() && !object.Contains(point)) return nullptr;
    for (int i = object.ChildCount() - 1; i >= 0; --i) {
        if (Object* hit = TopmostIn(*object.Child(i), point)) return hit;
    }
    if (CatchesPointer(object) && object.Contains(point)) return &object;
    return nullptr;
}

Object* FindExpanded(Object& object) {
    if (!object.ActiveSelf()) return nullptr;
    if (const Dropdown* dropdown = object.GetDropdown(); dropdown && dropdown->expanded) return &object;
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (Object* found = FindExpanded(*object.Child(i))) return found;
    }
    return nullptr;
}

// Scroll views move their content in their own (unscaled) pixels.
Vec2 ToViewportPixels(const Object& viewport, Vec2 canvasDelta) {
    const Vec2 scale = viewport.WorldTransform().Scale();
    return {scale.x != 0 ? canvasDelta.x / scale.x : 0.0f, scale.y != 0 ? canvasDelta.y / scale.y : 0.0f};
}

}  // namespace

// TopmostIn() looks at flags from `root` downwards only, so the state `root` takes from above it
// is tested here first.
Object* TopmostUnder(Object& root, Vec2 point) {
    if (!root.ActiveInHierarchy() || !root.Interactable()) return nullptr;
    return TopmostIn(root, point);
}

// Climbing from the topmost object makes a label on a button count as the button. The first widget
// met decides: a disabled one gives null instead of passing the press on to a widget further up.
Object* PressTarget(Object& root, Vec2 point) {
    for (Object* o = TopmostUnder(root, point); o != nullptr; o = o->Parent()) {
        if (o->GetButton()) return ButtonClickable(*o) ? o : nullptr;
        if (o->GetSlider()) return SliderDraggable(*o) ? o : nullptr;
        if (o->GetDropdown()) return DropdownClickable(*o) ? o : nullptr;
        if (o->GetScrollView()) return o;
    }
    return nullptr;
}

std::optional<ScrollThumb> VerticalScrollThumb(const Object& viewport) {
    constexpr float kShortestThumb = 48.0f;
    const ScrollView* scroll = viewport.GetScrollView();
    if (scroll == nullptr || !scroll->vertical || scroll->content == nullptr) return std::nullopt;
    const float shown = viewport.size.y;
    const float total = scroll->content->size.y;
    if (shown <= 0 || total <= shown + 0.5f) return std::nullopt;
    // The thumb takes the share of the view that the view takes of the content: 400 shown of 1600
    // gives 100, and at position 0.5 it runs from -50 to 50. With 8000 of content the share would
    // be 20 and is raised to 48. The inner min keeps clamp's lower bound from passing its upper
    // one in a view shorter than 48.
    const float length = std::clamp(shown * shown / total, std::min(kShortestThumb, shown), shown);
    const float top = -shown / 2 + (shown - length) * std::clamp(scroll->position.y, 0.0f, 1.0f);
    return ScrollThumb{top, top + length};
}

Object* HoverTarget(Object& root, Vec2 point) {
    constexpr float kCanvasArea = 1920.0f * 1080.0f;
    Object* target = PressTarget(root, point);
    // Only buttons with a handler, covering less than half the canvas, count as hovered; a button
    // over the whole screen gives null.
    if (target == nullptr || target->GetButton() == nullptr || !target->GetButton()->onClick) return nullptr;
    const Vec2 scale = target->WorldTransform().Scale();
    const float area = std::fabs(target->size.x * scale.x * target->size.y * scale.y);
    return area < kCanvasArea / 2 ? target : nullptr;
}

bool ButtonClickable(const Object& object) {
    const Button* button = object.GetButton();
    return button && button->interactable && object.ActiveInHierarchy() && object.Interactable();
}

bool SliderDraggable(const Object& object) {
    const Slider* slider = object.GetSlider();
    return slider && slider->interactable && object.ActiveInHierarchy() && object.Interactable();
}

bool DropdownClickable(const Object& object) {
    const Dropdown* dropdown = object.GetDropdown();
    return dropdown && dropdown->interactable && object.ActiveInHierarchy() && object.Interactable();
}

float SliderPositionAt(const Object& slider, Vec2 point) {
    const std::optional<Vec2> local = ToLocal(slider.WorldTransform(), point);
    if (!local || slider.size.x <= 0) return 0.0f;
    // Local x runs from minus half the width to plus half, so 0.5 moves it to 0..1: on a slider
    // 200 wide, x = 50 gives 0.75. Points past either end are held at that end.
    return std::clamp(local->x / slider.size.x + 0.5f, 0.0f, 1.0f);
}

// Rows are as large as the dropdown and stacked below it: at height 40, row 0 is centred 40 below
// the dropdown's centre and row 2 is 120 below. The offset is in the dropdown's own coordinates,
// so the rows follow its scale and rotation.
Transform2D DropdownRowTransform(const Object& dropdown, int index) {
    const Vec2 offset{0.0f, dropdown.size.y * static_cast<float>(index + 1)};
    return dropdown.WorldTransform() * Transform2D::Make(offset, 0.0f, {1, 1});
}

std::optional<int> DropdownRowAt(const Object& dropdown, Vec2 point) {
    const Dropdown* widget = dropdown.GetDropdown();
    if (widget == nullptr) return std::nullopt;
    for (int i = 0; i < static_cast<int>(widget->options.size()); ++i) {
        // Edges count as inside, so a point on the line between two rows picks the upper one.
        if (InsideRect(DropdownRowTransform(dropdown, i), dropdown.size, point)) return i;
    }
    return std::nullopt;
}

Object* ExpandedDropdown(Object& root) {
    if (!root.ActiveInHierarchy()) return nullptr;
    return FindExpanded(root);
}

void PointerInput::Press(Object& root, Vec2 point) {
    Cancel();
    pressPoint_ = point;
    lastPoint_ = point;

    // An open option list takes the press: a row picks its option, anywhere
    // else just closes the list.
    if (Object* open = ExpandedDropdown(root)) {
        Dropdown& dropdown = *open->GetDropdown();
        // Closed before the test below, so the list goes away even when the dropdown has been
        // disabled meanwhile. Nothing is remembered from this press, and its release clicks
        // nothing.
        dropdown.expanded = false;
        if (DropdownClickable(*open)) {
            if (const std::optional<int> row = DropdownRowAt(*open, point)) dropdown.SetValue(*row);
        }
        return;
    }

    // The first widget up from the topmost object handles the press; a
    // scroll view further up may still take over when the pointer drags.
    bool handled = false;
    for (Object* o = TopmostUnder(root, point); o != nullptr; o = o->Parent()) {
        if (!handled && o->GetButton()) {
            handled = true;
            // A disabled button still counts as having handled the press: no button further up is
            // clicked in its place, but a scroll view above can still be dragged.
            if (ButtonClickable(*o)) button_ = o;
        } else if (!handled && o->GetSlider()) {
            if (SliderDraggable(*o)) {
                slider_ = o;
                o->GetSlider()->SetNormalized(SliderPositionAt(*o, point));
            }
            // Stops before any scroll view is found, so a press on a slider, even a disabled one,
            // cannot scroll the list around it.
            return;
        } else if (!handled && o->GetDropdown()) {
            handled = true;
            if (DropdownClickable(*o)) dropdown_ = o;
        } else if (o->GetScrollView()) {
            scroll_ = o;
            // With no button or dropdown in between, the content follows from the first move;
            // otherwise only once the drag threshold is passed.
            scrolling_ = !handled;
            return;
        }
    }
}

void PointerInput::Move(Object& root, Vec2 point) {
    if (slider_ != nullptr) {
        if (Alive(root, slider_) && SliderDraggable(*slider_)) {
            slider_->GetSlider()->SetNormalized(SliderPositionAt(*slider_, point));
        } else {
            slider_ = nullptr;
        }
    } else if (scroll_ != nullptr) {
        if (!Alive(root, scroll_)) {
            Cancel();
            return;
        }
        // Measured from the press and not from the last move, so a slow drag in small steps passes
        // the threshold too.
        const Vec2 travel = point - pressPoint_;
        if (!scrolling_ && std::hypot(travel.x, travel.y) > kDragThreshold) {
            // The press becomes a drag of the list: the button is not clicked.
            scrolling_ = true;
            button_ = nullptr;
            dropdown_ = nullptr;
        }
        if (scrolling_) {
            // The content follows the pointer: dragging up shows what is below.
            const Vec2 delta = ToViewportPixels(*scroll_, lastPoint_ - point);
            scroll_->GetScrollView()->ScrollBy(*scroll_, delta);
        }
    }
    lastPoint_ = point;
}

void PointerInput::Release(Object& root, Vec2 point) {
    // The last position is applied first: a final jump past the threshold inside a scroll view
    // turns the press into a drag and clears button_ before it is read.
    Move(root, point);
    Object* button = button_;
    Object* dropdown = dropdown_;
    // The press is over before the handler runs, so nothing remembered from it is left if the
    // handler changes the tree.
    Cancel();
    // Alive() has to come first, since the tests after it follow the pointer. Releasing away from
    // the button clicks nothing.
    if (button != nullptr && Alive(root, button) && ButtonClickable(*button) && button->Contains(point)) {
        // A copy: the handler may change or remove the button.
        const std::function<void()> onClick = button->GetButton()->onClick;
        if (onClick) onClick();
    }
    if (dropdown != nullptr && Alive(root, dropdown) && DropdownClickable(*dropdown) &&
        dropdown->Contains(point)) {
        Dropdown& widget = *dropdown->GetDropdown();
        // A dropdown without options stays closed.
        widget.expanded = !widget.expanded && !widget.options.empty();
    }
}

void PointerInput::Wheel(Object& root, Vec2 point, float notches) {
    for (Object* o = TopmostUnder(root, point); o != nullptr; o = o->Parent()) {
        if (ScrollView* scroll = o->GetScrollView()) {
            // Positive notches give a negative y, towards the top of the content. The innermost
            // scroll view takes the step, and those further up do not move.
            scroll->ScrollBy(*o, ToViewportPixels(*o, {0.0f, -notches * kWheelStep}));
            return;
        }
    }
}

void PointerInput::Cancel() {
    button_ = nullptr;
    dropdown_ = nullptr;
    slider_ = nullptr;
    scroll_ = nullptr;
    scrolling_ = false;
}

// The address is only compared, not followed, so `object` may point to something already
// destroyed.
bool PointerInput::Alive(Object& root, const Object* object) const {
    // The press may outlive the object (the game removed it meanwhile); only
    // a pointer still found in the tree is used.
    bool found = false;
    root.ForEach([&](Object& o) { found = found || &o == object; });
    return found;
}

}  // namespace wd
