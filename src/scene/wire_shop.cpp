/*
 * Connects ShopWish to the widgets of the shop window and binds the slider to it. The slider keeps
 * a pointer to the shop, so the shop must outlive it.
 */
#include "scene/wire_shop.h"

#include <string>

#include "scene/data_files.h"
#include "scene/wiring.h"
#include "shop/shop_wish.h"

namespace wd {

namespace {

constexpr const char* kShopWho = "the wish shop (ShopWish)";

// Joins a relative path to the window's root, so all the shop's widgets must lie under
// kShopWindow.
std::string InWindow(const std::string& path) { return std::string(kShopWindow) + "/" + path; }

}  // namespace

void WireShop(const Wiring& wiring, ShopWish& shopWish) {
    shopWish.StandartWish = wiring.NeedPicture("icons/wish_standard", kShopWho);
    shopWish.EventWish = wiring.NeedPicture("icons/wish_event", kShopWho);

    shopWish.Wish = wiring.NeedImage(InWindow("WishHalo/WishShopImage"), kShopWho);
    shopWish.WishName = wiring.NeedText(InWindow("WishName"), kShopWho);
    shopWish.MyCountWish = wiring.NeedText(InWindow("Amount/MyCountWish"), kShopWho);
    shopWish.MaxWish = wiring.NeedText(InWindow("Most/MaxWish"), kShopWho);
    shopWish.AllCost = wiring.NeedText(InWindow("Total/AllCost"), kShopWho);

    const std::string sliderPath = InWindow("AmountSlider");
    Object* sliderObject = wiring.Need(sliderPath, kShopWho);
    // Checked before the pointer is stored, because the binding at the end dereferences it.
    if (sliderObject->GetSlider() == nullptr) {
        throw DataError("data/scene/shop.json: " + std::string(kShopWho) + " needs a slider on \"" +
                        sliderPath + "\"");
    }
    shopWish.slider = sliderObject->GetSlider();
    // Fill and handle are looked up as children of the slider's own object.
    shopWish.SliderFill = wiring.NeedImage(sliderPath + "/Fill", kShopWho);
    shopWish.SliderHandle = wiring.Need(sliderPath + "/Handle", kShopWho);
    const std::string buyPath = InWindow("BuyButton");
    Object* buyObject = wiring.Need(buyPath, kShopWho);
    if (buyObject->GetButton() == nullptr) {
        throw DataError("data/scene/shop.json: " + std::string(kShopWho) + " needs a button on \"" + buyPath + "\"");
    }
    shopWish.BuyButton = buyObject->GetButton();
    ShopWish* shop = &shopWish;
    // Bound last, so a change of the slider finds the fields above already set. The new value is
    // dropped, as UpdateSlider takes no argument. Each call of WireShop appends another handler.
    shopWish.slider->onValueChanged.push_back([shop](float) { shop->UpdateSlider(); });
}

}  // namespace wd
