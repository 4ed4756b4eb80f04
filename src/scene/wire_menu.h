// Wiring of the main screen: the banner selection and rotation (Banners)
// and the menu dispatcher (ButtonController). Objects come from
// data/scene/main_screen.json and the panels' files, the banner pictures
// from data/tables/banners.json ("standard" and the picture lists of every
// entry of "sets"), the outside links from data/settings/links.json:
//
//   {"ZarvelWiki": "https://...", "HoneyOmrik": "https://...",
//    "Alphacoders": "https://...", "VK": "https://...", "RateApp": "https://..."}
#pragma once

#include <string>

namespace wd {

class Banners;
class ButtonController;
class Wiring;
class Wish;

inline constexpr const char* kMenuBannersFile = "tables/banners.json";
inline constexpr const char* kMenuLinksFile = "settings/links.json";

// Sets the objects and pictures of Banners, the shop's wish picture among
// them. The wish's banner tables must be loaded first: there may be no more
// banner sets than they have rows. Throws DataError naming the object,
// picture or entry that is missing or malformed.
void WireBanners(const Wiring& wiring, const std::string& dataDir, Banners& banners, const Wish& tables);

// Sets the menu's videos, sounds, panels (in the slots of menu/menu_slots.h),
// screens, the rating panel and its button, the language dropdown (whose
// choice sends "LanguageChoose"), the settings button, the parts of the main
// screen hidden while the history is open and the outside links. Throws
// DataError naming the object, clip or link that is missing or malformed
// (an address must be http or https).
void WireMenu(const Wiring& wiring, const std::string& dataDir, ButtonController& menu);

}  // namespace wd
