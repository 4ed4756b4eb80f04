/*
 * Sells kitchen goods one entry at a time. OpenPanel takes the unit price from the chosen recipe
 * or ingredient, and SetRange turns the player's balance into slider bounds or locks buying.
 * Slider changes then arrive in SliderUpdate, which keeps LastCost in step with the quantity.
 * ButtonController's "Buy" adds that quantity to the holdings, subtracts LastCost and reselects
 * the entry on show. The kitchen's PanelType is read at opening and again at buying, so it must
 * not change while the panel is open.
 */
#include "kitchen/buy_cook_panel.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "kitchen/cook_controller.h"
#include "kitchen/cook_sound_controller.h"
#include "platform/automation.h"
#include "platform/widget_steps.h"
#include "wish/my_money.h"
#include "wish/amount.h"

namespace wd {

namespace {

using Sound = CookSoundController::SoundType;

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// A slider number as the panel shows it: a float's general format with
// seven significant digits, so whole quantities read as plain digits.
std::string SliderNumber(float value) {
    // to_chars writes no terminating zero, so the string is cut at written.ptr. Seven digits with
    // sign, point and exponent fit well within the buffer. 1234567 prints in full, while 12345678
    // becomes 1.234568e+07.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return std::string(buffer, written.ptr);
}

// Shows the panel's stars up to `star` and its rarity background.
void ShowRarity(BuyCookPanel& panel, const CookController& kitchen, Star star) {
    // Stars are only switched on here, so the caller has to hide the previous item's first.
    const int rarity = StarIndex(star);
    panel.RarityBG->picture = kitchen.BigBGSprite[static_cast<std::size_t>(rarity)];
    for (int i = 0; i <= rarity; ++i) panel.Stars[static_cast<std::size_t>(i)]->SetActive(true);
}

// The selection of the list on show again, so that its detail panel
// reads the new holdings.
void RefreshKitchenView(CookController& kitchen) {
    // The list on show decides, not what was bought: an ingredient bought while the dish list is
    // open refreshes the dish. The Index fields are positions, whereas the selections take
    // identifiers, hence the lookup of each entry's own index.
    if (kitchen.AllFoodPanel->ActiveSelf()) {
        kitchen.Food(kitchen.dishes[static_cast<std::size_t>(kitchen.IndexFood)].index);
        // What was bought may have made dishes cookable.
        const std::string key = kitchen.typeFiltr;
        if (kitchen.SwapInt == 1) {
            kitchen.RefreshSystemMin(key);
        } else if (kitchen.SwapInt == 0) {
            kitchen.RefreshSystemMax(key);
        }
    } else if (kitchen.AllIngridientsPanel->ActiveSelf()) {
        kitchen.Ingridient(kitchen.ingridients[static_cast<std::size_t>(kitchen.IndexIngridients)].index);
    } else if (kitchen.AllReceptsPanel->ActiveSelf()) {
        kitchen.Recepts(kitchen.recept[static_cast<std::size_t>(kitchen.IndexRecepts)].Index);
    }
}

}  // namespace

// The cast drops any fraction, so the quantity never exceeds the slider's value: 2.9 would count
// as 2.
int BuyCookPanel::Quantity() const { return static_cast<int>(CountSlider->Value()); }

// Reads Cost, which must already be that of the new item and above zero, since the balance is
// divided by it. With a balance of 1000 and a price of 300 the range is 1 to 3; with a balance of
// 200 buying is locked.
void BuyCookPanel::SetRange(int balance) {
    if (balance < Cost) {
        CostText->color = kRed;
        // The minimum goes down first: an earlier item may have left it at 1, and a maximum of 0
        // would then lie below it.
        CountSlider->SetMin(0.0f);
        CountSlider->SetMax(0.0f);
        // The texts read one unit, the price of which the player lacks.
        MinCount->text = "1";
        MaxCount->text = "1";
        CountText->text = "1";
        LockBuy = true;
        ShowSliderValue(*CountSlider, *SliderFill, *SliderHandle);
        return;
    }
    // A float cannot hold every count near the top of a wallet; the nearest
    // one may lie above what the balance pays for, so the one below is taken.
    const int affordable = balance / Cost;
    // 16777219 rounds to the float 16777220, one unit too many, and the step down gives 16777218.
    // The comparison is made in double because comparing with a float would round the integer the
    // same way and hide the difference.
    float top = static_cast<float>(affordable);
    if (static_cast<double>(top) > affordable) top = std::nextafter(top, 0.0f);
    // The maximum goes up first: after a locked item both bounds are 0, and a minimum of 1 would
    // lie above it.
    CountSlider->SetMax(top);
    CountSlider->SetMin(1.0f);
    CountSlider->SetValue(1.0f);
    MinCount->text = SliderNumber(CountSlider->Min());
    MaxCount->text = SliderNumber(CountSlider->Max());
    CostText->color = Color::White();
    LockBuy = false;
    // New bounds move the drawing even when the value stays.
    ShowSliderValue(*CountSlider, *SliderFill, *SliderHandle);
}

void BuyCookPanel::OpenPanel(int id) {
    BuyPanel->SetActive(true);
    Id = id;
    // Without this, a two-star item opened after a five-star one would still show five stars.
    for (Object* star : Stars) star->SetActive(false);

    const CookController& kitchen = *cookController;
    if (kitchen.PanelType == TypeBuyPanel::Recepts) {
        const CookController::Recept& r = kitchen.recept[static_cast<std::size_t>(id)];
        Cost = r.Cost;
        CostText->text = std::to_string(Cost);
        NameObject->text = r.Name;
        DescriptionObject->text = TranslateText[0];
        BuyObject->picture = r.IngridientImage;
        const bool points = r.typeCost_ == TypeCost::IngridientsPoint;
        TypeMoney->picture = points ? kitchen.IngridientsImage : kitchen.AurelitesImage;
        // The wallet chosen here limits the quantity, so it must be the same one that "Buy"
        // charges for this recipe.
        SetRange(points ? myMoney->IngridientsMoney : myMoney->Aurelites);
        // Recipes come in Two to Five.
        if (r.star_ != Star::One) ShowRarity(*this, kitchen, r.star_);
    } else if (kitchen.PanelType == TypeBuyPanel::Ingridients) {
        const CookController::Ingridients& g = kitchen.ingridients[static_cast<std::size_t>(id)];
        Cost = g.ingridientSettings.cost;
        CostText->text = std::to_string(Cost);
        NameObject->text = g.Name;
        DescriptionObject->text = g.Description;
        BuyObject->picture = g.Image;
        TypeMoney->picture = kitchen.AurelitesImage;
        SetRange(myMoney->Aurelites);
        // Ingredients come in One to Three.
        if (StarIndex(g.star_) <= StarIndex(Star::Three)) ShowRarity(*this, kitchen, g.star_);
    }
    // Computed after SetRange has set the slider, so the total is right even if the value stayed
    // the same and no change was reported.
    LastCost = Cost * Quantity();
}

void BuyCookPanel::SliderUpdate() {
    cookSoundController->SoundController(Sound::Select);
    const float value = CountSlider->Value();
    // The label is a float product rounded to seven digits; the amount charged is LastCost, worked
    // out in integers.
    CostText->text = SliderNumber(value * static_cast<float>(Cost));
    LastCost = Cost * Quantity();
    CountText->text = SliderNumber(value);
    ShowSliderValue(*CountSlider, *SliderFill, *SliderHandle);
}

// "Buy" on a locked panel returns before the sound and leaves the panel open.
void BuyCookPanel::ButtonController(const std::string& type) {
    if (type == "Cancel") {
        BuyPanel->SetActive(false);
        cookSoundController->SoundController(Sound::Close);
    } else if (type == "Buy") {
        // The slider's top is what the balance paid for at opening, so the
        // balance is not asked again.
        if (LockBuy) return;
        cookSoundController->SoundController(Sound::BuySound);
        BuyPanel->SetActive(false);

        CookController& kitchen = *cookController;
        if (kitchen.PanelType == TypeBuyPanel::Recepts) {
            CookController::Recept& r = kitchen.recept[static_cast<std::size_t>(Id)];
            // Holdings grow by the quantity and the wallet shrinks by LastCost, so the two must
            // describe the same slider position.
            RaiseAmount(r.Count, Quantity());
            if (r.typeCost_ == TypeCost::IngridientsPoint) {
                myMoney->IngridientsMoney -= LastCost;
            } else {
                myMoney->Aurelites -= LastCost;
            }
        } else if (kitchen.PanelType == TypeBuyPanel::Ingridients) {
            RaiseAmount(kitchen.ingridients[static_cast<std::size_t>(Id)].count, Quantity());
            myMoney->Aurelites -= LastCost;
        }
        // Set before the refresh, whose reselection would otherwise play the selection sound on
        // top of the purchase sound.
        kitchen.NoSound = true;
        RefreshKitchenView(kitchen);
        myMoney->UpdateInfo();
    } else if (type == "Plus") {
        // Only the slider is moved here; the count, the price and LastCost follow through
        // SliderUpdate.
        CountSlider->SetValue(CountSlider->Value() + 1.0f);
    } else if (type == "Minus") {
        CountSlider->SetValue(CountSlider->Value() - 1.0f);
    }
}

// The callbacks capture this panel by pointer, so it must outlive their use by the console.
void BuyCookPanel::Register(Automation& console) {
    const std::string name = "BuyCookPanel";
    console.Field(name, "TranslateText", [this] { return Json(TranslateText); });
    console.Field(name, "Cost", [this] { return Json(Cost); });
    console.Field(name, "LastCost", [this] { return Json(LastCost); });
    console.Field(name, "Id", [this] { return Json(Id); });
    console.Field(name, "LockBuy", [this] { return Json(LockBuy); });
    // The quantity; setting it moves the slider like a drag.
    console.Field(
        name, "CountSlider", [this] { return Json(Automation::ShortestDecimal(CountSlider->Value())); },
        [this](const Json& value) {
            if (!value.is_number()) {
                throw AutomationError("field \"BuyCookPanel.CountSlider\" takes a number, not " + value.dump());
            }
            // Reached only with a number; other values throw above and leave the slider untouched.
            CountSlider->SetValue(value.get<float>());
        });

    console.Reference(name, "cookController", cookController, "CookController");
    console.Reference(name, "myMoney", myMoney, "MyMoney");
    console.Reference(name, "cookSoundController", cookSoundController, "CookSoundController");

    console.Op(name, "OpenPanel", [this](const std::vector<std::string>& args) {
        // OpenPanel indexes its table unchecked, so the position is tested here against the table
        // PanelType selects.
        const int id = Automation::IntArg(args, 0, "BuyCookPanel.OpenPanel");
        const bool recipes = cookController->PanelType == TypeBuyPanel::Recepts;
        const std::size_t count = recipes ? cookController->recept.size() : cookController->ingridients.size();
        if (id < 0 || static_cast<std::size_t>(id) >= count) {
            throw AutomationError("BuyCookPanel.OpenPanel: " + std::string(recipes ? "the recipes" : "the ingredients") +
                                  " have no position " + std::to_string(id));
        }
        OpenPanel(id);
    });
    console.Op(name, "SliderUpdate", [this](const std::vector<std::string>&) { SliderUpdate(); });
    console.Op(name, "ButtonController", [this](const std::vector<std::string>& args) {
        // Only the number of words is checked; an unknown word is passed on and does nothing.
        if (args.size() != 1) {
            throw AutomationError("BuyCookPanel.ButtonController takes one word: Cancel, Buy, Plus or Minus");
        }
        ButtonController(args[0]);
    });
}

}  // namespace wd
