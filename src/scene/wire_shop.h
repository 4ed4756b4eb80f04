// Wiring of the wish shop (ShopWish): its panel in data/scene/shop.json
// (the object "ShopPanel", the menu's shop panel) and the two wish pictures.
#pragma once

namespace wd {

class ShopWish;
class Wiring;

// The shop's objects below "ShopPanel/Window".
inline constexpr const char* kShopWindow = "ShopPanel/Window";

// Binds the slider's value changes to ShopWish::UpdateSlider. Throws
// DataError naming the object or picture that is missing or lacks its widget.
void WireShop(const Wiring& wiring, ShopWish& shopWish);

}  // namespace wd
