/*
 * Reads the advert settings for two users: the app key goes to InitAd, the house adverts to the
 * desktop's advert service. The adverts are gathered and checked as a whole before they are handed
 * over. With another service they are still checked, then dropped, so a mistake in the data shows
 * on every platform.
 */
#include "scene/wire_ads.h"

#include <cctype>
#include <vector>

#include "ads/init_ad.h"
#include "platform/house_adverts.h"
#include "scene/data_files.h"
#include "scene/wiring.h"

namespace wd {

namespace {

// Digits of either case pass. The cast is needed because isxdigit is undefined for negative char
// values.
bool IsAppKey(const std::string& key) {
    if (key.size() != kAppKeyDigits) return false;
    for (const char c : key) {
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0) return false;
    }
    return true;
}

}  // namespace

void WireAds(const Wiring& wiring, const std::string& dataDir, InitAd& initAd) {
    const DataFile file(dataDir, kAdvertsFile);
    const DataNode root = file.Root();
    root.RequireObject();
    root.OnlyKeys({"AppKey", "HouseAdverts"});

    const DataNode key = root.At("AppKey");
    const std::string appKey = key.String();
    // The key itself stays out of the message: it is the game's account.
    if (!IsAppKey(appKey)) {
        // A key of 47 characters is reported by its length alone; one of 48 gets the remark about
        // its digits.
        key.Fail("the advertising app key must be exactly 48 hexadecimal digits (it has " +
                 std::to_string(appKey.size()) + " characters" +
                 (appKey.size() == kAppKeyDigits ? ", not all of them hexadecimal digits)" : ")"));
    }
    initAd.appKey = appKey;

    const DataNode list = root.At("HouseAdverts");
    if (list.Size() == 0) list.Fail("needs at least one house advert");
    std::vector<HouseAdvert> adverts;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const DataNode entry = list.At(i);
        entry.OnlyKeys({"title", "picture"});
        HouseAdvert advert;
        advert.title = entry.At("title").String();
        const DataNode picture = entry.At("picture");
        advert.picture = picture.String();
        // Looked up only as a check; the advert keeps the name.
        if (wiring.FindPicture(advert.picture) == nullptr) {
            picture.Fail("no picture \"" + advert.picture + "\" (data/pictures)");
        }
        adverts.push_back(std::move(advert));
    }
    // Only the desktop's own service shows adverts of ours.
    if (auto* house = dynamic_cast<HouseAdverts*>(&wiring.GetEngine().Adverts())) house->SetAdverts(adverts);
}

}  // namespace wd
