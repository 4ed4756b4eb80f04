// The wish shop: sells wishes for Aurelites, 160 a wish. It sells the kind
// of wish of the selected banner: standard wishes on the standard banner,
// event wishes on the three event banners. The player picks how many with a
// slider (or the plus and minus buttons), from 1 to the most the wallet can
// pay, sees the total price, and buys. The shop's panel is the menu's shop
// panel (menu::kShopPanel); opening it calls InfoUpgrade.
//
// The two wish pictures also serve the wallet and the banner selection for
// their wish icons.
#pragma once

#include <string>

#include "platform/media.h"
#include "platform/object.h"
#include "platform/widgets.h"

namespace wd {

class Automation;
class Banners;
class ButtonController;
class MyMoney;

class ShopWish {
public:
    // The price of one wish in Aurelites.
    static constexpr int kWishPrice = 160;

    // Linked by the scene (scene/links.cpp).
    MyMoney* myMoney = nullptr;  // pays and receives the wishes
    // The menu: its sound source Sound, its shop sounds (amount changed,
    // wishes bought) and its shop panel.
    ButtonController* buttonController = nullptr;
    Banners* banners = nullptr;  // read for ButtonNumber

    Image* Wish = nullptr;      // picture of the wish kind on sale
    Text* AllCost = nullptr;    // total price of the chosen number
    Text* MaxWish = nullptr;    // the most wishes the wallet can pay
    Text* MyCountWish = nullptr;  // the chosen number
    Text* WishName = nullptr;   // name of the wish kind on sale

    const Picture* EventWish = nullptr;     // the event wish
    const Picture* StandartWish = nullptr;  // the standard wish

    int AllCountWish = 0;  // the most wishes the wallet can pay, as last computed
    int Cost = 0;          // kept with the shop; nothing reads it

    // Names of the two wish kinds in the current language.
    std::string StandartWishName = "Standard Wish";
    std::string EventWishName = "Event Wish";

    // The chosen number: the integer part of its value.
    Slider* slider = nullptr;

    // How the slider is drawn: a handle, a child of the slider's object,
    // that stands at the value along the slider's width, and a horizontally
    // filled image up to it.
    Object* SliderHandle = nullptr;
    Image* SliderFill = nullptr;
    // The buy button: it takes no clicks, and looks so, while the wallet
    // pays for no wish.
    Button* BuyButton = nullptr;

    // Prepares the panel from the wallet and the selected banner; called
    // after the panel is shown.
    void InfoUpgrade();
    // Writes the price and the chosen number and clicks; bound to the
    // slider's value changes.
    void UpdateSlider();
    // "Plus" raises the slider's value by 1, "Minus" lowers it by 1 (the
    // slider keeps within its bounds); anything else changes nothing. Clicks
    // in every case.
    void Buttons(const std::string& type);
    // Buys the chosen number of wishes when the wallet can pay them, then
    // closes the panel; does nothing at all when it cannot.
    void Buy();

    // Fields AllCountWish, Cost, StandartWishName, EventWishName, slider
    // (its value; setting it moves the slider like a drag), EventWish and
    // StandartWish (picture names, read-only), the references; operations
    // InfoUpgrade, UpdateSlider, Buttons (type), Buy.
    void Register(Automation& console);

private:
    // The number of wishes the slider stands at (its integer part, never
    // below 0).
    int Chosen() const;
    bool Standard() const;
    // Price and number texts for the slider as it stands, without a sound.
    void ShowChosen();
    void PlaceHandle();
    void PlayClick(std::size_t index);
};

}  // namespace wd
