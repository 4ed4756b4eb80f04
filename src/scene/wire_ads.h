// Wiring of the adverts (InitAd): the game's key at the advertising service
// and the house adverts the desktop's own service shows, from
// data/settings/adverts.json:
//
//   {"AppKey": "<48 hexadecimal digits>",
//    "HouseAdverts": [{"title": "A new banner every 211 seconds", "picture": "banners/set0_kind0_en"}]}
#pragma once

#include <string>

namespace wd {

class InitAd;
class Wiring;

inline constexpr const char* kAdvertsFile = "settings/adverts.json";
inline constexpr std::size_t kAppKeyDigits = 48;

// Throws DataError naming the file and the entry: a key that is not exactly
// 48 hexadecimal digits, no house advert, a picture the scene does not have.
void WireAds(const Wiring& wiring, const std::string& dataDir, InitAd& initAd);

}  // namespace wd
