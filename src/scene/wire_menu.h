// Wiring of the main screen: the banner selection and rotation (Banners),
// the menu dispatcher (ButtonController), the interstitial adverts (InitAd)
// and the parts of the wallet and the wish shop that live on the main
// screen. Objects come from data/scene/main_screen.json, the banner pictures
// from data/tables/banners.json ("standard" and the picture lists of every
// entry of "sets").
#pragma once

#include <string>

namespace wd {

class Banners;
class ButtonController;
class CharactersSplash;
class InitAd;
class MyMoney;
class ShopWish;
class Wiring;
class Wish;

inline constexpr const char* kMenuBannersFile = "tables/banners.json";

// The controllers the main screen wires and the ones it points at.
struct MenuParts {
    Banners& banners;
    ButtonController& buttonController;
    InitAd& initAd;
    ShopWish& shopWish;
    MyMoney& myMoney;
    Wish& wish;
    CharactersSplash& charactersSplash;
};

// Sets every field of Banners, ButtonController and InitAd, the shop's two
// wish pictures, the wallet's wish-button widgets and its references to the
// banners and the shop, and the wish's references to the banners and the
// menu. Needs the wish's banner tables loaded first (the number of banner
// sets must not exceed them). Throws DataError naming the object, picture,
// clip or entry that is missing or malformed.
void WireMenu(const Wiring& wiring, const std::string& dataDir, const MenuParts& parts);

}  // namespace wd
