#include "wish/simulator.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/random.h"
#include "reveal/characters_splash.h"
#include "shop/banners.h"
#include "wish/banner_kind.h"

namespace wd {

namespace {

// The roll carries its counters and guarantees from wish to wish, not from
// request to request, so the size of a request changes no result (the
// pinned replays, taken with requests of ten, still hold); large requests
// spare the per-request work that ten-wish requests pay 400 times as often.
constexpr int kRequestSize = 4096;

// Which 5-star positions count as featured for the banner kind and set.
std::vector<bool> FeaturedPositions(int kind, int set, const CharactersSplash& catalogue,
                                    const Wish& wish) {
    const std::size_t row = static_cast<std::size_t>(set);
    if (IsCharacterBanner(kind)) {
        const std::vector<std::string>& list = kind == kFirstCharacterBanner ? wish.banner1[row].UpperChanceCharacter
                                                         : wish.banner2[row].UpperChanceCharacter;
        std::vector<bool> featured(catalogue.fiveStarCharacters.size(), false);
        for (std::size_t i = 0; i < featured.size(); ++i) {
            featured[i] = catalogue.fiveStarCharacters[i].CharacterIdentificator == list[0];
        }
        return featured;
    }
    if (kind == kWeaponBanner) {
        const std::vector<std::string>& list = wish.weaponBanner[row].UpperChanceWeapon;
        std::vector<bool> featured(catalogue.fiveStarWeapons.size(), false);
        for (std::size_t i = 0; i < featured.size(); ++i) {
            const std::string& id = catalogue.fiveStarWeapons[i].WeaponIdentificator;
            featured[i] = id == list[0] || id == list[1];
        }
        return featured;
    }
    return {};
}

}  // namespace

SimulationResult Simulate(Wish& wish, Random& rolls, int bannerKind, long long wishes,
                          std::optional<std::uint64_t> seed, int bannerNumber) {
    if (!IsBannerKind(bannerKind)) {
        throw std::invalid_argument("simulation: banner kind " + std::to_string(bannerKind) +
                                    " is not 0 to 3");
    }
    if (wishes < 0) {
        throw std::invalid_argument("simulation: the number of wishes " + std::to_string(wishes) +
                                    " is negative");
    }
    wish.CheckTables();
    wish.TablesChanged();
    if (seed) rolls.Reseed(*seed);
    wish.banners->ButtonNumber = bannerKind;
    wish.banners->BannerNumber = bannerNumber;

    // A first, empty request checks the banner set before anything is rolled.
    wish.Wishes = 0;
    wish.BeforeWish();
    const CharactersSplash& catalogue = *wish.charactersSplash;
    const std::vector<bool> featured = FeaturedPositions(bannerKind, bannerNumber, catalogue, wish);

    SimulationResult result;
    result.banner = bannerKind;
    result.wishes = wishes;
    // The roll counts the 4-stars and hands over only the 5-stars, about
    // one wish in sixty, with the wish of the request they came on. `wait`
    // counts the wishes since the last 5-star up to the end of the requests
    // before; wish k of a request is k + 1 later.
    Wish::RequestFigures figures;
    figures.fiveStars.reserve(kRequestSize);
    long long wait = 0;
    long long left = wishes;
    while (left > 0) {
        const int request = static_cast<int>(std::min<long long>(left, kRequestSize));
        left -= request;
        wish.Wishes = request;
        wish.BeforeWish();
        wish.RollRequest(figures);
        result.fourStar += figures.fourStars;
        for (const Wish::RequestFigures::FiveStar& five : figures.fiveStars) {
            ++result.fiveStar;
            result.longestWaitForFiveStar = std::max(result.longestWaitForFiveStar, wait + five.wish + 1);
            wait = -static_cast<long long>(five.wish) - 1;
            const std::size_t position = static_cast<std::size_t>(five.position);
            // The featured list names a character on kinds 0 and 1 and
            // weapons on kind 2; the other type is never featured.
            const bool featuredType = IsWeapon(five.type) == (bannerKind == kWeaponBanner);
            if (featuredType && position < featured.size() && featured[position]) {
                ++result.featuredFiveStar;
            }
        }
        wait += request;
    }
    result.threeStar = wishes - result.fourStar - result.fiveStar;
    if (result.fiveStar > 0) {
        result.meanWishesPerFiveStar =
            static_cast<double>(result.wishes) / static_cast<double>(result.fiveStar);
    }
    return result;
}

nlohmann::ordered_json ToJson(const SimulationResult& result) {
    nlohmann::ordered_json json;
    json["banner"] = result.banner;
    json["wishes"] = result.wishes;
    json["three_star"] = result.threeStar;
    json["four_star"] = result.fourStar;
    json["five_star"] = result.fiveStar;
    json["featured_five_star"] = result.featuredFiveStar;
    if (result.fiveStar > 0) {
        json["mean_wishes_per_five_star"] = result.meanWishesPerFiveStar;
    } else {
        json["mean_wishes_per_five_star"] = nullptr;
    }
    json["longest_wait_for_five_star"] = result.longestWaitForFiveStar;
    return json;
}

}  // namespace wd
