// Selecting a dish, an ingredient or a recipe: the detail panel beside the
// list, the buff description of a dish, the sale value of a held sale dish,
// the first card of a list, and unlocking a dish with recipes.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "buffs/baff_cook_controller.h"
#include "kitchen/buy_cook_panel.h"
#include "kitchen/cook_browse.h"
#include "kitchen/cook_controller.h"
#include "kitchen/cook_sound_controller.h"
#include "platform/engine.h"
#include "platform/widget_steps.h"
#include "wish/amount.h"

namespace wd {

namespace {


const Color kRed{1, 0, 0, 1};

// "3 / 5": held over needed.
void ColourNeed(Text& count, bool lacking) { count.color = lacking ? kRed : Color::White(); }

std::size_t At(int position) { return static_cast<std::size_t>(position); }
std::size_t At(Star star) { return static_cast<std::size_t>(StarIndex(star)); }

// A purchase refreshes the panel with NoSound set, so that refresh stays
// silent; any other selection is the player's tap.
void SelectionSound(CookController& kitchen) {
    if (kitchen.NoSound) {
        kitchen.NoSound = false;
    } else {
        kitchen.cookSoundController->SoundController(CookSoundController::SoundType::Select);
    }
}

void HideStars(CookController& kitchen) {
    for (Object* star : kitchen.Stars) star->SetActive(false);
}

void HideNeedCards(CookController& kitchen) {
    for (CookController::IngridientsCard& card : kitchen.ingridientsCard) card.Card->SetActive(false);
}

// Rarity r shows the first r + 1 stars (the others were hidden before).
void ShowRarity(CookController& kitchen, Star star) {
    const int r = StarIndex(star);
    for (int s = 0; s <= r; ++s) kitchen.Stars[At(s)]->SetActive(true);
    kitchen.Bg->picture = kitchen.BgSprite[At(star)];
    kitchen.UpperPanel->tint = kitchen.ColorForPanel[At(star)];
}

std::string HeldCaption(const CookController& kitchen, int held) {
    return kitchen.TranslateText[0] + " " + std::to_string(held);
}

// What the ingredients of one cooking of `dish` cost in Aurelites.
int CookingPrice(const CookController& kitchen, const CookController::Dish& dish) {
    int price = 0;
    for (const CookController::NeedIngridients& need : dish.needIngridients) {
        for (const CookController::Ingridients& ingridient : kitchen.ingridients) {
            if (ingridient.index == need.index) price += ingridient.ingridientSettings.cost * need.count;
        }
    }
    return price;
}

void ShowIngridientNeeds(CookController& kitchen, const CookController::Dish& dish) {
    kitchen.PanelType = TypeBuyPanel::Ingridients;
    SetText(*kitchen.NeedText, kitchen.TranslateText[1]);
    kitchen.CookButtonText->text = kitchen.TranslateText[9];
    kitchen.LockedPanel->SetActive(false);
    for (std::size_t j = 0; j < dish.needIngridients.size(); ++j) {
        const CookController::NeedIngridients& need = dish.needIngridients[j];
        CookController::IngridientsCard& card = kitchen.ingridientsCard[j];
        card.Card->SetActive(true);
        for (std::size_t k = 0; k < kitchen.ingridients.size(); ++k) {
            const CookController::Ingridients& ingridient = kitchen.ingridients[k];
            if (ingridient.index != need.index) continue;
            card.IngridientImage->picture = ingridient.Image;
            card.Count->text = cook_browse::NeedCount(ingridient.count, need.count);
            card.id = static_cast<int>(k);
            const bool lacking = ingridient.count < need.count;
            ColourNeed(*card.Count, lacking);
            if (lacking) kitchen.NeedMoreIngridietns = true;
            SetPicture(*card.Card, kitchen.miniBgSprite[At(ingridient.star_)]);
        }
    }
}

// A locked dish shows its recipe needs on both rows of need cards; it never
// counts as lacking ingredients, because it cannot be cooked anyway.
void ShowReceptNeeds(CookController& kitchen, const CookController::Dish& dish) {
    kitchen.PanelType = TypeBuyPanel::Recepts;
    kitchen.CookButtonText->text = kitchen.TranslateText[8];
    SetText(*kitchen.NeedText, kitchen.TranslateText[2]);
    kitchen.LockedPanel->SetActive(true);
    HideNeedCards(kitchen);
    for (std::size_t k = 0; k < dish.needRecepts.size(); ++k) {
        const CookController::NeedIngridients& need = dish.needRecepts[k];
        CookController::IngridientsCard& upper = kitchen.ingridientsCard[k];
        CookController::IngridientsCard& lower = kitchen.ReceptCard[k];
        upper.Card->SetActive(true);
        lower.Card->SetActive(true);
        for (std::size_t m = 0; m < kitchen.recept.size(); ++m) {
            const CookController::Recept& recept = kitchen.recept[m];
            if (recept.Index != need.index) continue;
            const bool lacking = recept.Count < need.count;
            for (CookController::IngridientsCard* card : {&upper, &lower}) {
                card->Count->text = cook_browse::NeedCount(recept.Count, need.count);
                card->IngridientImage->picture = recept.IngridientImage;
                ColourNeed(*card->Count, lacking);
            }
            lower.id = static_cast<int>(m);
        }
        // Recipes are Two to Five; a One keeps the cards' pictures.
        const Star star = kitchen.recept[At(need.index)].star_;
        if (star != Star::One) {
            SetPicture(*upper.Card, kitchen.miniBgSprite[At(star)]);
            SetPicture(*lower.Card, kitchen.miniBgSprite[At(star)]);
        }
    }
}

// Weights of the Bad, Good and Best dishes held in the sale value, by
// rarity One to Four.
struct SaleWeights {
    int bad;
    int good;
    int best;
};
constexpr SaleWeights kSaleWeights[] = {{2, 3, 4}, {5, 6, 7}, {8, 9, 10}, {11, 13, 15}};

// The value of selling every held copy of a sale dish. A Five has no value
// of its own: CostDish and the description keep what they held.
void WriteSaleValue(CookController& kitchen, const CookController::Dish& dish) {
    if (dish.star_ == Star::Five) return;
    const SaleWeights& w = kSaleWeights[At(dish.star_)];
    const CookController::CountDishes& held = dish.countDishes;
    const int value = ClampAmount(static_cast<double>(CookingPrice(kitchen, dish)) *
                                  (static_cast<double>(w.bad) * held.BadDish + static_cast<double>(w.good) * held.GoodDish +
                                   static_cast<double>(w.best) * held.BestDish));
    kitchen.CostDish = value;
    const std::vector<std::string>& t = kitchen.textForbonus[At(BuffIndex(TypeBaff::SellFood))].TextBonus;
    kitchen.Description->text = t[0] + " <color=Green>" + std::to_string(value) + "</color> " + t[1];
}

// --- the buff descriptions, by rarity One to Five ------------------------------

constexpr const char* kChanceRanges[kRarities] = {
    " <color=Green>0.1% - 0.3%</color> ", " <color=Green>1% - 2%</color> ", " <color=Green>2% - 4%</color> ",
    " <color=Green>5% - 7%</color> ", " <color=Green>8% - 12%</color> "};
constexpr const char* kChanceSeconds[kRarities] = {
    " <color=Green>60</color> ", " <color=Green>90</color> ", " <color=Green>120</color> ",
    " <color=Green>180</color> ", " <color=Green>300</color> "};

constexpr const char* kFactorRanges[kRarities] = {
    " <color=Green>x1.1 - x1.3</color> ", " <color=Green>x1.3 - x1.5</color> ",
    " <color=Green>x1.5 - x1.7</color> ", " <color=Green>x2 - x2.2</color> ",
    " <color=Green>x2.2 - x2.8</color> "};
// The Five lasts 60 seconds, as short as the One.
constexpr const char* kFactorSeconds[kRarities] = {
    " <color=Green>60</color> ", " <color=Green>90</color> ", " <color=Green>120</color> ",
    " <color=Green>180</color> ", " <color=Green>60</color> "};

// One to Four; a Five has no banner-refresh text.
constexpr const char* kRefreshLow[] = {" <color=Green>1</color> ", " <color=Green>3</color> ",
                                       " <color=Green>5</color> ", " <color=Green>7</color> "};
constexpr const char* kRefreshHigh[] = {" <color=Green>3</color> ", " <color=Green>5</color> ",
                                        " <color=Green>7</color> ", " <color=Green>9</color> "};

// Multiples of the price of one cooking.
constexpr int kSaleLow[kRarities] = {2, 5, 8, 11, 16};
constexpr int kSaleHigh[kRarities] = {4, 7, 10, 15, 20};

constexpr const char* kStopRanges[kRarities] = {
    " <color=Green>10 - 20</color> ", " <color=Green>25 - 45</color> ", " <color=Green>40 - 60</color> ",
    " <color=Green>70 - 90</color> ", " <color=Green>180 - 300</color> "};

const std::vector<std::string>& Fragments(const CookController& kitchen, TypeBaff type) {
    return kitchen.textForbonus[At(BuffIndex(type))].TextBonus;
}

std::string StopBannerTimerText(const CookController& kitchen, std::size_t r) {
    const std::vector<std::string>& t = Fragments(kitchen, TypeBaff::StopBannerTimer);
    return t[0] + kStopRanges[r] + t[1];
}

// Writes the description of `dish`; a combination without a text leaves
// the previous one.
void WriteBuffDescription(CookController& kitchen, const CookController::Dish& dish) {
    const std::size_t r = At(dish.star_);
    const std::vector<std::string>& t = Fragments(kitchen, dish.typeBaff_);
    std::string& text = kitchen.Description->text;
    switch (dish.typeBaff_) {
        case TypeBaff::ChanceUp:
            text = t[0] + kChanceRanges[r] + t[1] + kChanceSeconds[r] + t[2];
            break;
        case TypeBaff::PassiveFactor:
            text = t[0] + kFactorRanges[r] + t[1] + kFactorSeconds[r] + t[2];
            break;
        case TypeBaff::BannerRefresh:
            if (dish.star_ != Star::Five) text = t[0] + " " + t[1] + kRefreshLow[r] + t[1] + kRefreshHigh[r] + t[3];
            break;
        case TypeBaff::SellFood: {
            const int price = CookingPrice(kitchen, dish);
            text = t[0] + " <color=Green>" + std::to_string(price * kSaleLow[r]) + " - " +
                   std::to_string(price * kSaleHigh[r]) + "</color> " + t[1];
            break;
        }
        case TypeBaff::StopBannerTimer:
            text = StopBannerTimerText(kitchen, r);
            break;
        case TypeBaff::Universal:
            // Below Five a universal dish reads as a banner-timer stop of its
            // rarity; a One has no text.
            if (dish.star_ == Star::Five) {
                text = t[0] + " <color=Green>8% - 12%</color> " + t[1] + " <color=Green>x2.2 - x2.8</color> " + t[2] +
                       " 300 " + t[3];
            } else if (dish.star_ != Star::One) {
                text = StopBannerTimerText(kitchen, r);
            }
            break;
    }
}

// The parent of a list's cards: the first child of the first child of the
// panel's first child.
const Object& ListContent(const Object& panel) {
    const Object* content = &panel;
    for (int depth = 0; depth < 3; ++depth) {
        content = content->Child(0);
        if (content == nullptr) throw std::logic_error("the list " + panel.Path() + " has no content");
    }
    return *content;
}

}  // namespace

void CookController::Food(int id) {
    SelectionSound(*this);
    ++CountClick;
    ShowAd();

    for (std::size_t p = 0; p < ingridientsCard.size(); ++p) {
        ingridientsCard[p].Card->SetActive(false);
        ReceptCard[p].Card->SetActive(false);
    }
    HideStars(*this);

    // The walk goes on after the match, so that every other highlight goes.
    for (std::size_t i = 0; i < dishes.size(); ++i) {
        Dish& dish = dishes[i];
        if (dish.ChoosedPanel != nullptr) dish.ChoosedPanel->SetActive(false);
        if (dish.index != id) continue;

        const int held = dish.countDishes.Total();
        IHaveDish->text = TranslateText[0] + "    " + std::to_string(held);
        IHave->text = HeldCaption(*this, held);
        dish.ChoosedPanel->SetActive(true);
        IndexFood = static_cast<int>(i);
        NeedMoreIngridietns = false;

        if (dish.Unlocked) {
            ShowIngridientNeeds(*this, dish);
        } else {
            ShowReceptNeeds(*this, dish);
        }

        FoodImage->picture = dish.sprites.Common;
        NameFood->text = dish.Name;
        ShowRarity(*this, dish.star_);

        if (!MyFood) {
            DescriptionUpdate();
        } else if (dish.typeBaff_ == TypeBaff::SellFood) {
            ApplyButtonText->text = TranslateText[14];
            WriteSaleValue(*this, dish);
        } else {
            ApplyButtonText->text = TranslateText[13];
            DescriptionUpdate();
        }
    }
}

void CookController::Ingridient(int id) {
    SelectionSound(*this);
    ++CountClick;
    ShowAd();
    TypeCount->picture = AurelitesImage;  // ingredients are always paid in Aurelites

    for (std::size_t i = 0; i < ingridients.size(); ++i) {
        Ingridients& ingridient = ingridients[i];
        if (ingridient.ChoosedPanel != nullptr) ingridient.ChoosedPanel->SetActive(false);
        if (ingridient.index != id) continue;

        IndexIngridients = static_cast<int>(i);
        ingridient.ChoosedPanel->SetActive(true);
        HideStars(*this);
        HideNeedCards(*this);
        CountCost->text = std::to_string(ingridient.ingridientSettings.cost);
        Description->text = ingridient.Description;
        IHave->text = HeldCaption(*this, ingridient.count);
        NameFood->text = ingridient.Name;
        FoodImage->picture = ingridient.Image;
        // Ingredients are One to Three; a higher one keeps the old background.
        if (StarIndex(ingridient.star_) <= StarIndex(Star::Three)) ShowRarity(*this, ingridient.star_);
    }
}

void CookController::Recepts(int id) {
    SelectionSound(*this);
    ++CountClick;
    ShowAd();

    for (std::size_t i = 0; i < recept.size(); ++i) {
        Recept& chosen = recept[i];
        if (chosen.ChoosedPanel != nullptr) chosen.ChoosedPanel->SetActive(false);
        if (chosen.Index != id) continue;

        IndexRecepts = static_cast<int>(i);
        chosen.ChoosedPanel->SetActive(true);
        HideStars(*this);
        HideNeedCards(*this);
        if (chosen.typeCost_ == TypeCost::IngridientsPoint) {
            TypeCount->picture = IngridientsImage;
        } else if (chosen.typeCost_ == TypeCost::Aurelites) {
            TypeCount->picture = AurelitesImage;
        }
        CountCost->text = std::to_string(chosen.Cost);
        Description->text = buyCookPanel->TranslateText[0];
        IHave->text = HeldCaption(*this, chosen.Count);
        NameFood->text = chosen.Name;
        FoodImage->picture = chosen.IngridientImage;
        // Recipes are Two to Five; a One keeps the old background.
        if (chosen.star_ != Star::One) ShowRarity(*this, chosen.star_);
    }
}

void CookController::DescriptionUpdate() {
    WriteBuffDescription(*this, dishes[At(IndexFood)]);
    // The text's height changed: the panel lays itself out again a frame later.
    engine_.Tasks().Start(this, Timer("RefreshDescription", 0.0f));
}

void CookController::UnlockFood() {
    Dish& dish = dishes[At(IndexFood)];
    bool enough = true;
    for (const NeedIngridients& need : dish.needRecepts) {
        for (const Recept& held : recept) {
            if (held.Index == need.index && held.Count < need.count) enough = false;
        }
    }
    if (!enough) {
        PlayDefaultClip(*PurchasePanel);  // the dialog shakes; nothing is spent
        return;
    }
    for (const NeedIngridients& need : dish.needRecepts) {
        for (Recept& held : recept) {
            if (held.Index == need.index) held.Count -= need.count;
        }
    }
    dish.Unlocked = true;
    dish.BlackPanel->SetActive(false);
    PurchasePanel->SetActive(false);

    // The filter re-orders the list and selects its first card, which need
    // not be this dish; selecting it afterwards shows its ingredient needs.
    const int unlocked = dish.index;
    ChooseFilter(typeDishFilter);
    Food(unlocked);
}

namespace cook_browse {

void FirstDishChoose(CookController& kitchen) {
    const Object& content = ListContent(*kitchen.AllFoodPanel);
    const Object* first = nullptr;
    for (int c = 0; c < content.ChildCount() && first == nullptr; ++c) {
        if (content.Child(c)->ActiveSelf()) first = content.Child(c);
    }
    if (first == nullptr) return;  // every dish filtered out: the selection stays
    for (const CookController::Dish& dish : kitchen.dishes) {
        if (dish.Card != nullptr && dish.Card->Name() == first->Name()) {
            kitchen.NoSound = true;
            kitchen.Food(dish.index);
            return;
        }
    }
}

void FirstIngridientChoose(CookController& kitchen) {
    const Object* first = ListContent(*kitchen.AllIngridientsPanel).Child(0);
    if (first == nullptr) return;
    for (const CookController::Ingridients& ingridient : kitchen.ingridients) {
        if (ingridient.ingridientSettings.Card->Name() == first->Name()) {
            kitchen.NoSound = true;
            kitchen.Ingridient(ingridient.index);
        }
    }
}

void FirstReceptChoose(CookController& kitchen) {
    const Object* first = ListContent(*kitchen.AllReceptsPanel).Child(0);
    if (first == nullptr) return;
    for (const CookController::Recept& recept : kitchen.recept) {
        if (recept.Card->Name() == first->Name()) {
            kitchen.NoSound = true;
            kitchen.Recepts(recept.Index);
        }
    }
}

}  // namespace cook_browse

}  // namespace wd
