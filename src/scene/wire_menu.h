// Wiring of the main screen: the banner selection and rotation (Banners),
// the menu dispatcher (ButtonController), the interstitial adverts (InitAd)
// and the parts of the wallet and the wish shop that live on the main
// screen. Objects come from data/scene/main_screen.json, the banner pictures
// from data/tables/banners.json ("standard" and the picture lists of every
// entry of "sets").
//
// The menu's panels come second: the collection, shop and history panels
// (found by their root names "CharactersPanel", "WeaponsPanel", "ShopPanel",
// "HistoryPanel"), the settings, acknowledgements, clearing the progress and
// rating panels of data/scene/panels.json, and the outside links of
// data/settings/links.json:
//
//   {"ZarvelWiki": "https://...", "HoneyOmrik": "https://...",
//    "Alphacoders": "https://...", "VK": "https://...", "RateApp": "https://..."}
#pragma once

#include <string>

namespace wd {

class Banners;
class ButtonController;
class CharactersSplash;
class History;
class InitAd;
class MyMoney;
class SaveManager;
class ShopWish;
class Wiring;
class Wish;

inline constexpr const char* kMenuBannersFile = "tables/banners.json";
inline constexpr const char* kMenuLinksFile = "settings/links.json";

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

// The controllers the menu's panels point at.
struct MenuPanelParts {
    ButtonController& buttonController;
    History& history;
    SaveManager& saveManager;
};

// Sets the menu's panels Menu[1] to Menu[7], the rating panel and its button,
// the language dropdown (whose choice sends "LanguageChoose"), the settings
// button, the parts of the main screen hidden while the history is open, the
// outside links, and the menu's references to the history and the save
// manager. Runs after WireMenu and after the collection, shop and history
// panels are in the scene. Throws DataError naming the object or the link
// that is missing or malformed (an address must be http or https).
void WireMenuPanels(const Wiring& wiring, const std::string& dataDir, const MenuPanelParts& parts);

}  // namespace wd
