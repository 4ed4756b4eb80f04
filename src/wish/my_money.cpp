/*
 * Shows the wallet on screen. UpdateInfo() reads the amounts and the selected banner kind, then
 * fills the counters, both wish button pictures and both button labels in one pass. Nothing here
 * watches the fields, so the widgets keep their old text until UpdateInfo() runs again, which the
 * console can also ask for through the operation set up in Register().
 */
#include "wish/my_money.h"

#include "platform/automation.h"
#include "platform/engine.h"
#include "shop/banners.h"
#include "shop/shop_wish.h"
#include "wish/banner_kind.h"

namespace wd {

namespace {

constexpr const char* kLineBreak = "\r\n";

// "x 1" or "x 10", in red when the player holds fewer wishes than that.
std::string CountLabel(int held, int needed) {
    const std::string count = "x " + std::to_string(needed);
    return held < needed ? "<color=Red>" + count + "</color>" : count;
}

}  // namespace

MyMoney::MyMoney(Engine& engine) : engine_(engine) {}

void MyMoney::UpdateInfo() {
    AurelitesCount->text = std::to_string(Aurelites);
    AurelitesCountCookMenu->text = std::to_string(Aurelites);
    IngridientsMoneyText->text = std::to_string(IngridientsMoney);

    const bool standard = SpendsStandardWishes(banners->ButtonNumber);
    const int held = standard ? StandartGacha : EventGacha;
    Wishes->text = std::to_string(held);
    const Picture* wish = standard ? shopWish->StandartWish : shopWish->EventWish;
    wishImageButton1->picture = wish;
    wishImageButton2->picture = wish;

    // Each label compares the same held count with its own price. With 7 wishes held, "x 1" stays
    // plain and "x 10" turns red; with exactly 10, both are plain.
    RollOne->text = WishOne + kLineBreak + " " + CountLabel(held, 1);
    RollMore->text = WishMore + kLineBreak + " " + CountLabel(held, 10);
}

void MyMoney::Register(Automation& console) {
    const std::string name = "MyMoney";
    console.IntField(name, "Aurelites", Aurelites);
    console.IntField(name, "StandartGacha", StandartGacha);
    console.IntField(name, "EventGacha", EventGacha);
    console.IntField(name, "IngridientsMoney", IngridientsMoney);
    console.StringField(name, "WishOne", WishOne);
    console.StringField(name, "WishMore", WishMore);
    console.Reference(name, "banners", banners, "Banners");
    console.Reference(name, "shopWish", shopWish, "ShopWish");
    console.Op(name, "UpdateInfo", [this](const std::vector<std::string>&) { UpdateInfo(); });
}

}  // namespace wd
