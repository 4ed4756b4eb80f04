#include "kitchen/cook_trigger.h"

#include "kitchen/cook_controller.h"
#include "platform/automation.h"

namespace wd {

namespace {

// Only the arrow decides the quality; whatever else moves through a zone
// (the pot's ingredients, decorations) does not.
constexpr const char* kArrow = "Arrow";

}  // namespace

void CookTrigger::OnEnter(const std::string& other) {
    if (other == kArrow) SetFlag(true);
}

void CookTrigger::OnLeave(const std::string& other) {
    if (other == kArrow) SetFlag(false);
}

void CookTrigger::SetFlag(bool inside) {
    if (type == Type::Best) {
        cookController->Best = inside;
    } else {
        cookController->Good = inside;
    }
}

void CookTrigger::Register(Automation& console, std::size_t number) {
    const std::string name = "CookTrigger";
    const std::string suffix = std::to_string(number);
    console.Reference(name, "cookController" + suffix, cookController, "CookController");
    console.Field(name, "type" + suffix, [this] { return Json(type == Type::Best ? "Best" : "Good"); });
    console.Field(name, "zone" + suffix, [this] { return Json(zone_.Path()); });
}

}  // namespace wd
