#include "kitchen/cook_controller.h"

#include <string>
#include <vector>

#include "kitchen/cook_browse.h"

namespace wd {

CookController::CookController(Engine& engine) : engine_(engine) {}

void CookController::SceneCreated() {
    typeDishFilter = "AllFood";
    FilterCounts();
    // The texts the scene holds now: the language file is loaded later, at
    // scene start, and the tabs write the label again from its texts.
    FilterName->text = cook_browse::FilterLabel(*this, 1);
}

void CookController::FilterCounts() {
    std::vector<int> byType(kBuffTypes, 0);
    for (const Dish& dish : dishes) ++byType[static_cast<std::size_t>(BuffIndex(dish.typeBaff_))];

    filterButtons[0].CountFilterDishes->text = std::to_string(dishes.size());
    // Button j shows the buff type j - 1: the buttons follow TypeBaff after
    // the all-dishes button.
    for (std::size_t j = 1; j < filterButtons.size(); ++j) {
        filterButtons[j].CountFilterDishes->text = std::to_string(byType[j - 1]);
    }
}

}  // namespace wd
