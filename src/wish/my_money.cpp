#include "wish/my_money.h"

#include "platform/automation.h"
#include "platform/engine.h"
#include "shop/banners.h"
#include "shop/shop_wish.h"

namespace wd {

namespace {

constexpr int kStandardBanner = 3;
constexpr const char* kLineBreak = "\r\n";

void SetText(Text* widget, const std::string& text) {
    if (widget != nullptr) widget->text = text;
}

void SetPicture(Image* widget, const Picture* picture) {
    if (widget != nullptr) widget->picture = picture;
}

// "x 1" or "x 10", in red when the player holds fewer wishes than that.
std::string CountLabel(int held, int needed) {
    const std::string count = "x " + std::to_string(needed);
    return held < needed ? "<color=Red>" + count + "</color>" : count;
}

}  // namespace

MyMoney::MyMoney(Engine& engine) : engine_(engine) {}

void MyMoney::UpdateInfo() {
    SetText(AurelitesCount, std::to_string(Aurelites));
    SetText(AurelitesCountCookMenu, std::to_string(Aurelites));
    SetText(IngridientsMoneyText, std::to_string(IngridientsMoney));

    const bool standard = banners != nullptr && banners->ButtonNumber == kStandardBanner;
    const int held = standard ? StandartGacha : EventGacha;
    SetText(Wishes, std::to_string(held));
    if (shopWish != nullptr) {
        const Picture* wish = standard ? shopWish->StandartWish : shopWish->EventWish;
        SetPicture(wishImageButton1, wish);
        SetPicture(wishImageButton2, wish);
    }

    SetText(RollOne, WishOne + kLineBreak + " " + CountLabel(held, 1));
    SetText(RollMore, WishMore + kLineBreak + " " + CountLabel(held, 10));
}

void MyMoney::Register(Automation& console) {
    const std::string name = "MyMoney";
    console.IntField(name, "Aurelites", Aurelites);
    console.IntField(name, "StandartGacha", StandartGacha);
    console.IntField(name, "EventGacha", EventGacha);
    console.IntField(name, "IngridientsMoney", IngridientsMoney);
    console.StringField(name, "WishOne", WishOne);
    console.StringField(name, "WishMore", WishMore);
    console.Op(name, "UpdateInfo", [this](const std::vector<std::string>&) { UpdateInfo(); });
}

}  // namespace wd
