// The order of the kitchen's lists: what the player can do comes first. The
// dish list is filtered by buff type and grouped into cookable, lacking and
// locked dishes; the ingredient and recipe lists keep table order; the swap
// button turns the direction within each group. Every ordering moves cards
// to the first place among their siblings in a fixed sequence, so the card
// moved last ends on top.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "kitchen/cook_browse.h"
#include "kitchen/cook_controller.h"
#include "kitchen/cook_sound_controller.h"
#include "platform/engine.h"
#include "platform/widget_steps.h"

namespace wd {

namespace {


constexpr float kFilterCloseSeconds = 0.333f;
constexpr float kLackingAlpha = 0.5f;
const Color kBlack{0, 0, 0, 1};

// The filter names in the order of the filter buttons: "AllFood", then the
// buff types in TypeBaff order.
constexpr const char* kFilterNames[] = {"AllFood",  "ChanceUp",        "PassiveFactor", "BannerRefresh",
                                        "SellFood", "StopBannerTimer", "Universal"};
constexpr int kFilters = 7;

std::optional<int> FilterButtonOf(const std::string& type) {
    for (int k = 0; k < kFilters; ++k) {
        if (type == kFilterNames[k]) return k;
    }
    return std::nullopt;
}

bool InFilter(const CookController::Dish& dish, int filter) {
    return filter == 0 || BuffIndex(dish.typeBaff_) == filter - 1;
}

bool Lacks(const CookController& kitchen, const CookController::Dish& dish) {
    for (const CookController::NeedIngridients& need : dish.needIngridients) {
        for (const CookController::Ingridients& ingridient : kitchen.ingridients) {
            if (ingridient.index == need.index && ingridient.count < need.count) return true;
        }
    }
    return false;
}

void SetCardLook(Object& card, float alpha, Color tint) {
    OpacityGroup* group = card.GetOpacityGroup();
    if (group == nullptr) throw std::logic_error("the object " + card.Path() + " has no opacity group");
    group->alpha = alpha;
    ImageOf(card).tint = tint;
}

void CookableLook(CookController::Dish& dish) { SetCardLook(*dish.Card, 1.0f, Color::White()); }
void LackingLook(CookController::Dish& dish) { SetCardLook(*dish.Card, kLackingAlpha, kBlack); }
void LockedLook(CookController::Dish& dish) {
    SetCardLook(*dish.Card, 1.0f, Color::White());
    dish.BlackPanel->SetActive(true);
}

// The table positions in the order a pass visits them: last to first puts
// the lowest position on top.
std::vector<std::size_t> Visits(std::size_t count, bool lowestFirst) {
    std::vector<std::size_t> order;
    for (std::size_t n = 0; n < count; ++n) order.push_back(lowestFirst ? count - 1 - n : n);
    return order;
}

void OrderDishes(CookController& kitchen, int filter, bool lowestFirst) {
    const std::vector<std::size_t> visits = Visits(kitchen.dishes.size(), lowestFirst);
    // A purchased dish is left as the scene placed it, through every pass.
    for (std::size_t i : visits) {
        CookController::Dish& dish = kitchen.dishes[i];
        if (dish.PurchaisedDish) continue;
        dish.Card->SetActive(InFilter(dish, filter));
        // Locked dishes outside the filter move too, hidden: the group stays
        // together under the shown ones.
        if (!dish.Unlocked) {
            LockedLook(dish);
            dish.Card->SetAsFirstSibling();
        }
    }
    for (std::size_t i : visits) {
        CookController::Dish& dish = kitchen.dishes[i];
        if (dish.PurchaisedDish || !dish.Unlocked || !InFilter(dish, filter) || !Lacks(kitchen, dish)) continue;
        LackingLook(dish);
        dish.Card->SetAsFirstSibling();
    }
    for (std::size_t i : visits) {
        CookController::Dish& dish = kitchen.dishes[i];
        if (dish.PurchaisedDish || !dish.Unlocked || !InFilter(dish, filter) || Lacks(kitchen, dish)) continue;
        CookableLook(dish);
        dish.Card->SetAsFirstSibling();
    }
}

void OrderCards(CookController& kitchen, const std::string& type, bool lowestFirst) {
    kitchen.typeFiltr = type;
    if (const std::optional<int> filter = FilterButtonOf(type)) {
        OrderDishes(kitchen, *filter, lowestFirst);
    } else if (type == "Ingridient") {
        for (std::size_t i : Visits(kitchen.ingridients.size(), lowestFirst)) {
            kitchen.ingridients[i].ingridientSettings.Card->SetAsFirstSibling();
        }
    } else if (type == "Recept") {
        for (std::size_t i : Visits(kitchen.recept.size(), lowestFirst)) kitchen.recept[i].Card->SetAsFirstSibling();
    }
}

// The panel's closing clip plays now; the panel goes when it has played.
void CloseFilterPanel(CookController& kitchen, Engine& engine) {
    PlayClip(*kitchen.FilterPanel, "FilterMenuCloseAnimation");
    engine.Tasks().Start(&kitchen, kitchen.Timer("FilterClose", kFilterCloseSeconds));
}

void PlaySound(CookController& kitchen, CookSoundController::SoundType type) {
    kitchen.cookSoundController->SoundController(type);
}

}  // namespace

void CookController::ChooseFilter(const std::string& type) {
    typeDishFilter = type;
    for (FilterButtons& button : filterButtons) {
        button.WhiteBG->SetActive(false);
        button.NameFilter->color = NotChoosedFilter;
    }
    if (const std::optional<int> k = FilterButtonOf(type)) {
        FilterButtons& chosen = filterButtons[static_cast<std::size_t>(*k)];
        chosen.WhiteBG->SetActive(true);
        FilterName->text = cook_browse::FilterLabel(*this, *k + 1);
        chosen.NameFilter->color = NotChoosed;
        cook_browse::OrderList(*this, type);
    }
    // The dish tab re-applies the filter as it opens; only the player's own
    // choice of a filter is heard.
    if (!FoodPanel) PlaySound(*this, CookSoundController::SoundType::SwapFilter);
    FoodPanel = false;
    cook_browse::FirstDishChoose(*this);
}

void CookController::RefreshSystemMin(const std::string& type) {
    OrderCards(*this, type, true);
    CloseFilterPanel(*this, engine_);
}

void CookController::RefreshSystemMax(const std::string& type) {
    OrderCards(*this, type, false);
    CloseFilterPanel(*this, engine_);
}

void CookController::Swap() {
    if (SwapInt == 1) {
        SwapInt = 0;
        RefreshSystemMax(typeFiltr);
    } else if (SwapInt == 0) {
        SwapInt = 1;
        RefreshSystemMin(typeFiltr);
    }
    if (AllFoodPanel->ActiveSelf()) {
        cook_browse::FirstDishChoose(*this);
    } else if (AllReceptsPanel->ActiveSelf()) {
        cook_browse::FirstReceptChoose(*this);
    } else if (AllIngridientsPanel->ActiveSelf()) {
        cook_browse::FirstIngridientChoose(*this);
    }
    PlaySound(*this, CookSoundController::SoundType::SwapFilter);
    ++CountClick;
    ShowAd();
}

namespace cook_browse {

void FilterController(CookController& kitchen, Engine& engine) {
    if (kitchen.FilterPanel->ActiveSelf()) {
        CloseFilterPanel(kitchen, engine);
        return;
    }
    PlaySound(kitchen, CookSoundController::SoundType::OpenFilter);
    kitchen.FilterPanel->SetActive(true);
    PlayClip(*kitchen.FilterPanel, "FilterMenuOpenAnimation");
}

void OrderList(CookController& kitchen, const std::string& key) {
    if (kitchen.SwapInt == 1) {
        kitchen.RefreshSystemMin(key);
    } else if (kitchen.SwapInt == 0) {
        kitchen.RefreshSystemMax(key);
    }
}

std::string FilterLabel(const CookController& kitchen, int entry) {
    return kitchen.TranslateFilter[0] + " / " + kitchen.TranslateFilter[static_cast<std::size_t>(entry)];
}

void BuildMyFood(CookController& kitchen) {
    for (CookController::Dish& dish : kitchen.dishes) {
        if (dish.countDishes.Total() == 0 && dish.Card != nullptr) dish.Card->SetActive(false);
    }
    // Types in TypeBaff order, each from the last position up: the universal
    // dishes end on top, each group in ascending position.
    int shown = 0;
    for (int type = 0; type < kBuffTypes; ++type) {
        for (std::size_t n = kitchen.dishes.size(); n-- > 0;) {
            CookController::Dish& dish = kitchen.dishes[n];
            const int held = dish.countDishes.Total();
            if (held == 0 || BuffIndex(dish.typeBaff_) != type) continue;
            dish.Card->SetActive(true);
            dish.NameFood->text = std::to_string(held);
            CookableLook(dish);
            dish.Card->SetAsFirstSibling();
            ++shown;
        }
    }

    const bool any = shown > 0;
    kitchen.EmptyText->SetActive(!any);
    kitchen.StartMenuRightPanel->SetActive(any);
    SetButtonEnabled(*kitchen.StartMenuApplyButton, any);
    if (any) FirstDishChoose(kitchen);
}

}  // namespace cook_browse

}  // namespace wd
