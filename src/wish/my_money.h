// The wallet: the premium currency, the two kinds of wishes and the
// kitchen's ingredient points, and the routine that writes them on screen.
// Whoever changes an amount changes the field directly and then calls
// UpdateInfo().
#pragma once

#include <string>

#include "platform/widgets.h"

namespace wd {

class Automation;
class Banners;
class Engine;
class ShopWish;

class MyMoney {
public:
    explicit MyMoney(Engine& engine);

    int Aurelites = 0;         // the premium currency
    int StandartGacha = 0;     // standard wishes (spent on the standard banner)
    int EventGacha = 0;        // event wishes (spent on the three event banners)
    int IngridientsMoney = 0;  // ingredient points of the kitchen

    Text* Wishes = nullptr;  // wishes of the selected banner's kind
    Text* AurelitesCount = nullptr;
    Text* RollOne = nullptr;   // label of the one-wish button
    Text* RollMore = nullptr;  // label of the ten-wish button
    Text* AurelitesCountCookMenu = nullptr;  // the Aurelites on the kitchen screen
    Text* IngridientsMoneyText = nullptr;    // the ingredient points on the kitchen screen

    // Label words of the two wish buttons in the current language.
    std::string WishOne = "Wish";
    std::string WishMore = "Wish";

    Image* wishImage = nullptr;  // set by the banner selection, not here
    Image* wishImageButton1 = nullptr;
    Image* wishImageButton2 = nullptr;

    // Linked by the scene: read for the selected banner kind and for the two
    // wish pictures.
    Banners* banners = nullptr;
    ShopWish* shopWish = nullptr;

    // Writes every amount to its widget. Changes no amount.
    void UpdateInfo();

    // Fields Aurelites, StandartGacha, EventGacha, IngridientsMoney, WishOne,
    // WishMore, the references; operation UpdateInfo.
    void Register(Automation& console);

private:
    [[maybe_unused]] Engine& engine_;
};

}  // namespace wd
