/*
 * Runs the wish shop's panel and its purchase. InfoUpgrade derives the slider's bounds from the
 * wallet and the wish kind from the selected banner, so it has to run each time the panel opens.
 * From then on the slider itself holds the chosen number: its value changes reach UpdateSlider,
 * which rewrites the texts and the handle, and Buy reads the number back through Chosen. Buy then
 * moves the amounts in MyMoney, refreshes the wallet and hides the panel.
 */
#include "shop/shop_wish.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "menu/button_controller.h"
#include "menu/menu_slots.h"
#include "platform/automation.h"
#include "platform/widget_steps.h"
#include "shop/banners.h"
#include "wish/banner_kind.h"
#include "wish/my_money.h"
#include "wish/amount.h"

namespace wd {

namespace {

// With one wish affordable (or none) the slider only moves between 0.9 and
// 1, which reads as 0 or 1 wishes.
constexpr float kSingleWishMin = 0.9f;

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// The value as the shortest plain decimal that reads back as it: "3", "0.9".
std::string Decimal(float value) {
    char buffer[64];
    // std::to_chars writes no terminating zero, so the string below is built from the end pointer
    // it returns.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (written.ec != std::errc()) return std::to_string(value);
    return std::string(buffer, written.ptr);
}

}  // namespace

int ShopWish::Chosen() const {
    // Written as a negated test so that NaN, for which every comparison is false, also gives 0.
    // The cap below is the largest float under 2^31, which keeps the cast within int. The cast
    // drops the fraction: 3.7 gives 3 and 0.9 gives 0.
    if (!(slider->Value() >= 0.0f)) return 0;
    // The slider never passes the most the wallet can pay, which is an int.
    return static_cast<int>(std::min(slider->Value(), 2147483520.0f));
}

// Asked afresh each time, so the kind on sale follows the banner selection without a copy kept
// here.
bool ShopWish::Standard() const { return SpendsStandardWishes(banners->ButtonNumber); }

// The division rounds down: 16000 Aurelites pay for 100 wishes, 479 for 2 and 159 for none. That
// count decides between a normal range, the narrow one for a single wish, and the red price when
// nothing can be paid.
void ShopWish::InfoUpgrade() {
    const bool standard = Standard();
    Wish->picture = standard ? StandartWish : EventWish;
    WishName->text = standard ? StandartWishName : EventWishName;

    // A wallet in debt pays for nothing.
    AllCountWish = std::max(0, myMoney->Aurelites / kWishPrice);
    BuyButton->interactable = AllCountWish > 0;

    if (AllCountWish != 0) {
        AllCost->color = Color::White();
        AllCost->text = std::to_string(static_cast<long long>(Chosen()) * kWishPrice);
        MaxWish->text = std::to_string(AllCountWish);
        if (AllCountWish != 1) {
            slider->SetMax(static_cast<float>(AllCountWish));
            slider->SetMin(1.0f);
            // The panel opens on the largest purchase: with 100 wishes affordable the slider
            // stands at 100 and the price reads 16000.
            slider->SetValue(slider->Max());
        } else {
            slider->SetMax(1.0f);
            slider->SetMin(kSingleWishMin);
        }
        // The bounds may have moved without moving the value: the texts
        // must still show what a purchase would buy.
        ShowChosen();
    } else {
        // The bounds first: a value they clamp would write its own texts.
        slider->SetMax(1.0f);
        slider->SetMin(kSingleWishMin);
        AllCost->color = kRed;
        // Shows the price of one wish, the smallest purchase, which the wallet cannot pay.
        // ShowChosen is not used here because it would price the slider's own position, and that
        // can be 0 wishes.
        AllCost->text = std::to_string(kWishPrice);
        MaxWish->text = "1";
        MyCountWish->text = "0";
    }
    // Needed in every case: the bounds can move without a value change, and then UpdateSlider is
    // not there to redraw the handle.
    PlaceHandle();
}

// The price uses the integer part of the slider's value, while the count text shows the value
// itself. The product is taken as long long because 160 times a large int would overflow.
void ShopWish::ShowChosen() {
    AllCost->text = std::to_string(static_cast<long long>(Chosen()) * kWishPrice);
    MyCountWish->text = Decimal(slider->Value());
}

void ShopWish::UpdateSlider() {
    ShowChosen();
    PlaceHandle();
    PlayClick(menu::kShopAmountSound);
}

// The texts and the handle are not touched here; a change of value reaches them through the
// slider's binding to UpdateSlider. At a bound the value stays put and only the sound is heard.
void ShopWish::Buttons(const std::string& type) {
    if (type == "Plus") {
        slider->SetValue(slider->Value() + 1.0f);
    } else if (type == "Minus") {
        slider->SetValue(slider->Value() - 1.0f);
    }
    PlayClick(menu::kShopAmountSound);
}

void ShopWish::Buy() {
    const int wishes = Chosen();
    const long long price = static_cast<long long>(wishes) * kWishPrice;
    // The wallet is compared again at the moment of buying, since it may have changed after
    // InfoUpgrade set the bounds. Past this line the price is no more than Aurelites, an int, so
    // the narrowing below loses nothing.
    if (myMoney->Aurelites < price) return;

    myMoney->Aurelites -= static_cast<int>(price);
    if (Standard()) {
        RaiseAmount(myMoney->StandartGacha, wishes);
    } else {
        RaiseAmount(myMoney->EventGacha, wishes);
    }
    // Called after both the payment and the new wishes are booked, so that one refresh covers
    // both.
    myMoney->UpdateInfo();
    buttonController->Menu[menu::kShopPanel]->SetActive(false);
    PlayClick(menu::kWishesBoughtSound);
}

void ShopWish::PlaceHandle() { ShowSliderValue(*slider, *SliderFill, *SliderHandle); }

// The index is not checked here; the callers pass the sound constants from menu.
void ShopWish::PlayClick(std::size_t index) {
    buttonController->Sound->PlayOneShot(buttonController->Click[index]);
}

void ShopWish::Register(Automation& console) {
    const std::string name = "ShopWish";
    console.IntField(name, "AllCountWish", AllCountWish);
    console.IntField(name, "Cost", Cost);
    console.StringField(name, "StandartWishName", StandartWishName);
    console.StringField(name, "EventWishName", EventWishName);
    console.Field(
        name, "slider",
        [this] {
            // The shortest decimal that reads back as the float: 0.9, not 0.899999976.
            return Json(std::stod(Decimal(slider->Value())));
        },
        [this](const Json& value) {
            if (!value.is_number()) {
                throw AutomationError("field \"ShopWish.slider\" takes a number, not " + value.dump());
            }
            // Goes through SetValue, as the plus and minus buttons do, so the slider's bounds hold
            // for console input too.
            slider->SetValue(value.get<float>());
        });
    console.Field(name, "EventWish", [this] { return Automation::PictureName(EventWish); });
    console.Field(name, "StandartWish", [this] { return Automation::PictureName(StandartWish); });
    console.Reference(name, "myMoney", myMoney, "MyMoney");
    console.Reference(name, "buttonController", buttonController, "ButtonController");
    console.Reference(name, "banners", banners, "Banners");
    console.Op(name, "InfoUpgrade", [this](const std::vector<std::string>&) { InfoUpgrade(); });
    console.Op(name, "UpdateSlider", [this](const std::vector<std::string>&) { UpdateSlider(); });
    console.Op(name, "Buttons", [this](const std::vector<std::string>& args) {
        // Only the number of arguments is checked. A single word other than Plus or Minus is
        // passed on, and Buttons then just plays its sound.
        if (args.size() != 1) throw AutomationError("ShopWish.Buttons takes one word: Plus or Minus");
        Buttons(args[0]);
    });
    console.Op(name, "Buy", [this](const std::vector<std::string>&) { Buy(); });
}

}  // namespace wd
