#include "shop/shop_wish.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "menu/button_controller.h"
#include "platform/automation.h"
#include "shop/banners.h"
#include "wish/my_money.h"

namespace wd {

namespace {

constexpr std::size_t kShopPanel = 3;    // Menu[3]
constexpr std::size_t kAmountClick = 6;  // Click[6]: the amount changed
constexpr std::size_t kBoughtClick = 8;  // Click[8]: wishes bought

// With one wish affordable (or none) the slider only moves between 0.9 and
// 1, which reads as 0 or 1 wishes.
constexpr float kSingleWishMin = 0.9f;

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

void SetText(Text* widget, const std::string& text) {
    if (widget != nullptr) widget->text = text;
}

// The value as the shortest plain decimal that reads back as it: "3", "0.9".
std::string Decimal(float value) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (written.ec != std::errc()) return std::to_string(value);
    return std::string(buffer, written.ptr);
}

}  // namespace

int ShopWish::Chosen() const {
    if (slider == nullptr || !(slider->Value() >= 0.0f)) return 0;
    // The slider never passes the most the wallet can pay, which is an int.
    return static_cast<int>(std::min(slider->Value(), 2147483520.0f));
}

bool ShopWish::Standard() const { return banners != nullptr && banners->ButtonNumber == Banners::kStandardBanner; }

void ShopWish::InfoUpgrade() {
    const bool standard = Standard();
    if (Wish != nullptr) Wish->picture = standard ? StandartWish : EventWish;
    SetText(WishName, standard ? StandartWishName : EventWishName);

    // A wallet in debt pays for nothing.
    const int aurelites = myMoney != nullptr ? myMoney->Aurelites : 0;
    AllCountWish = std::max(0, aurelites / kWishPrice);

    if (AllCountWish != 0) {
        if (AllCost != nullptr) AllCost->color = Color::White();
        SetText(AllCost, std::to_string(static_cast<long long>(Chosen()) * kWishPrice));
        SetText(MaxWish, std::to_string(AllCountWish));
        if (slider != nullptr) {
            if (AllCountWish != 1) {
                slider->SetMax(static_cast<float>(AllCountWish));
                slider->SetMin(1.0f);
                slider->SetValue(slider->Max());
            } else {
                slider->SetMax(1.0f);
                slider->SetMin(kSingleWishMin);
            }
        }
        // The bounds may have moved without moving the value: the texts
        // must still show what a purchase would buy.
        ShowChosen();
    } else {
        // The bounds first: a value they clamp would write its own texts.
        if (slider != nullptr) {
            slider->SetMax(1.0f);
            slider->SetMin(kSingleWishMin);
        }
        if (AllCost != nullptr) AllCost->color = kRed;
        SetText(AllCost, std::to_string(kWishPrice));
        SetText(MaxWish, "1");
        SetText(MyCountWish, "0");
    }
    PlaceHandle();
}

void ShopWish::ShowChosen() {
    SetText(AllCost, std::to_string(static_cast<long long>(Chosen()) * kWishPrice));
    if (slider != nullptr) SetText(MyCountWish, Decimal(slider->Value()));
}

void ShopWish::UpdateSlider() {
    ShowChosen();
    PlaceHandle();
    PlayClick(kAmountClick);
}

void ShopWish::Buttons(const std::string& type) {
    if (slider != nullptr) {
        if (type == "Plus") {
            slider->SetValue(slider->Value() + 1.0f);
        } else if (type == "Minus") {
            slider->SetValue(slider->Value() - 1.0f);
        }
    }
    PlayClick(kAmountClick);
}

void ShopWish::Buy() {
    if (myMoney == nullptr) return;
    const int wishes = Chosen();
    const long long price = static_cast<long long>(wishes) * kWishPrice;
    if (myMoney->Aurelites < price) return;

    myMoney->Aurelites -= static_cast<int>(price);
    if (Standard()) {
        myMoney->StandartGacha += wishes;
    } else {
        myMoney->EventGacha += wishes;
    }
    myMoney->UpdateInfo();
    if (buttonController != nullptr && buttonController->Menu.size() > kShopPanel &&
        buttonController->Menu[kShopPanel] != nullptr) {
        buttonController->Menu[kShopPanel]->SetActive(false);
    }
    PlayClick(kBoughtClick);
}

void ShopWish::PlaceHandle() {
    if (slider == nullptr) return;
    const float along = slider->Normalized();
    if (SliderFill != nullptr) SliderFill->fillAmount = along;
    if (SliderHandle != nullptr && SliderHandle->Parent() != nullptr) {
        const float width = SliderHandle->Parent()->size.x;
        SliderHandle->position.x = (along - 0.5f) * width;
    }
}

void ShopWish::PlayClick(std::size_t index) {
    if (buttonController == nullptr || buttonController->Sound == nullptr ||
        buttonController->Click.size() <= index) {
        return;
    }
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
            if (slider == nullptr) return Json(nullptr);
            // The shortest decimal that reads back as the float: 0.9, not 0.899999976.
            return Json(std::stod(Decimal(slider->Value())));
        },
        [this](const Json& value) {
            if (slider == nullptr) throw AutomationError("field \"ShopWish.slider\": the shop has no slider");
            if (!value.is_number()) {
                throw AutomationError("field \"ShopWish.slider\" takes a number, not " + value.dump());
            }
            slider->SetValue(value.get<float>());
        });
    console.Field(name, "EventWish", [this] { return Automation::PictureName(EventWish); });
    console.Field(name, "StandartWish", [this] { return Automation::PictureName(StandartWish); });
    console.Op(name, "InfoUpgrade", [this](const std::vector<std::string>&) { InfoUpgrade(); });
    console.Op(name, "UpdateSlider", [this](const std::vector<std::string>&) { UpdateSlider(); });
    console.Op(name, "Buttons", [this](const std::vector<std::string>& args) {
        if (args.size() != 1) throw AutomationError("ShopWish.Buttons takes one word: Plus or Minus");
        Buttons(args[0]);
    });
    console.Op(name, "Buy", [this](const std::vector<std::string>&) { Buy(); });
}

}  // namespace wd
