#include "app/keys.h"

#include <algorithm>
#include <functional>

#include "app/input.h"

namespace wd {

namespace {

bool BoundTo(const Button& button, const std::string& key) {
    return std::find(button.keys.begin(), button.keys.end(), key) != button.keys.end();
}

}  // namespace

Object* KeyTarget(Object& root, const std::string& key) {
    if (!root.ActiveInHierarchy() || !root.Interactable()) return nullptr;
    Object* target = nullptr;
    // Depth first in sibling order is the drawing order: the last one found
    // is on top.
    root.ForEach([&](Object& object) {
        const Button* button = object.GetButton();
        if (button == nullptr || !BoundTo(*button, key) || !ButtonClickable(object)) return;
        const Vec2 centre = object.WorldTransform().Apply({0, 0});
        if (PressTarget(root, centre) == &object) target = &object;
    });
    return target;
}

bool PressKey(Object& root, const std::string& key) {
    if (key == "Escape") {
        if (Object* open = ExpandedDropdown(root)) {
            open->GetDropdown()->expanded = false;
            return true;
        }
    }
    Object* target = KeyTarget(root, key);
    if (target == nullptr) return false;
    // A copy: the handler may change or remove the button.
    const std::function<void()> onClick = target->GetButton()->onClick;
    if (onClick) onClick();
    return true;
}

}  // namespace wd
