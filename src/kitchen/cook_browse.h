// Steps of the kitchen's browsing view that more than one of the kitchen's
// own files take: the selection of a list's first card, the filter panel's
// toggle, the ordering of a list in the current swap direction and the
// my-dishes list. Only the kitchen's .cpp files include this; other
// controllers go through CookController's operations.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/object.h"
#include "platform/widgets.h"

namespace wd {

class CookController;
class Engine;

namespace cook_browse {

// "3 / 5": held over needed, as the need cards show it.
inline std::string NeedCount(int held, int needed) { return std::to_string(held) + " / " + std::to_string(needed); }

// "FirstDishChoose": selects, without the selection sound, the dish whose
// card is the first shown card of the dish list; nothing when none is shown.
void FirstDishChoose(CookController& kitchen);
// "FirstIngridientChoose" and "FirstReceptChoose": the same for the first
// card of the ingredient and the recipe list, shown or not.
void FirstIngridientChoose(CookController& kitchen);
void FirstReceptChoose(CookController& kitchen);

// "FilterController": opens the filter panel, or closes it when it is shown.
void FilterController(CookController& kitchen, Engine& engine);

// Orders the list of `key` lowest position first when SwapInt is 1, highest
// first when it is 0.
void OrderList(CookController& kitchen, const std::string& key);

// The filter label: the prefix TranslateFilter[0], " / " and
// TranslateFilter[entry].
std::string FilterLabel(const CookController& kitchen, int entry);

// Fills the dish list with the dishes the player holds, grouped by buff
// type, and selects the first one (or shows the empty text).
void BuildMyFood(CookController& kitchen);

}  // namespace cook_browse
}  // namespace wd
