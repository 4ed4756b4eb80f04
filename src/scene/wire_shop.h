// Wiring of the wish shop (ShopWish): its panel in data/scene/shop.json
// (the object "ShopPanel", the menu's Menu[3]), the two wish pictures, and
// its references to the wallet, the menu and the banner selection. Also sets
// the banner selection's WishShopImage, the shop's wish picture.
#pragma once

namespace wd {

class Banners;
class ButtonController;
class MyMoney;
class ShopWish;
class Wiring;

// The shop's objects below "ShopPanel/Window".
inline constexpr const char* kShopWindow = "ShopPanel/Window";

// Binds the slider's value changes to ShopWish::UpdateSlider. Throws
// DataError naming the object or picture that is missing or lacks its widget.
void WireShop(const Wiring& wiring, ShopWish& shopWish, MyMoney& myMoney,
              ButtonController& buttonController, Banners& banners);

}  // namespace wd
