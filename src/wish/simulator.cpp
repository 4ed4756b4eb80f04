#include "wish/simulator.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "shop/banners.h"

namespace wd {

namespace {

constexpr int kRequestSize = 10;

// Which 5-star positions count as featured for the banner kind and set.
std::vector<bool> FeaturedPositions(int kind, int set, const CharactersSplash& catalogue,
                                    const Wish& wish) {
    const std::size_t row = static_cast<std::size_t>(set);
    if (kind == 0 || kind == 1) {
        const std::vector<std::string>& list = kind == 0 ? wish.banner1[row].UpperChanceCharacter
                                                         : wish.banner2[row].UpperChanceCharacter;
        std::vector<bool> featured(catalogue.fiveStarCharacters.size(), false);
        for (std::size_t i = 0; i < featured.size(); ++i) {
            featured[i] = catalogue.fiveStarCharacters[i].CharacterIdentificator == list[0];
        }
        return featured;
    }
    if (kind == 2) {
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

SimulationResult Simulate(int bannerKind, long long wishes, std::optional<std::uint64_t> seed,
                          const CharactersSplash& catalogue, const Wish& tables,
                          int bannerNumber) {
    if (bannerKind < 0 || bannerKind > 3) {
        throw std::invalid_argument("simulation: banner kind " + std::to_string(bannerKind) +
                                    " is not 0 to 3");
    }
    if (wishes < 0) {
        throw std::invalid_argument("simulation: the number of wishes " + std::to_string(wishes) +
                                    " is negative");
    }

    EngineServices services;
    services.seed = seed;
    Engine engine("", services);

    CharactersSplash splash(engine);
    splash.threeStarWeapons = catalogue.threeStarWeapons;
    splash.fourStarWeapons = catalogue.fourStarWeapons;
    splash.fiveStarWeapons = catalogue.fiveStarWeapons;
    splash.fourStarCharacters = catalogue.fourStarCharacters;
    splash.fiveStarCharacters = catalogue.fiveStarCharacters;

    Banners banners;
    banners.ButtonNumber = bannerKind;
    banners.BannerNumber = bannerNumber;

    Wish wish(engine);
    wish.Rare = tables.Rare;
    wish.CharacterString = tables.CharacterString;
    wish.WeaponString = tables.WeaponString;
    wish.StandartCharacters = tables.StandartCharacters;
    wish.StandartBanner = tables.StandartBanner;
    wish.banner1 = tables.banner1;
    wish.banner2 = tables.banner2;
    wish.weaponBanner = tables.weaponBanner;
    wish.charactersSplash = &splash;
    wish.banners = &banners;
    wish.CheckTables();

    // A first, empty request checks the banner set before anything is rolled.
    wish.Wishes = 0;
    wish.BeforeWish();
    const std::vector<bool> featured = FeaturedPositions(bannerKind, bannerNumber, splash, wish);

    SimulationResult result;
    result.banner = bannerKind;
    result.wishes = wishes;
    long long wait = 0;
    long long left = wishes;
    while (left > 0) {
        const int request = static_cast<int>(std::min<long long>(left, kRequestSize));
        left -= request;
        wish.Wishes = request;
        wish.BeforeWish();
        wish.WishButton();
        for (std::size_t k = 0; k < wish.TypeNumber.size(); ++k) {
            ++wait;
            // "Three", "FourWeapon", "FourCharacter", "FiveWeapon", "FiveCharacter".
            const std::string& tag = wish.TypeNumber[k];
            if (tag[1] == 'h') {
                ++result.threeStar;
            } else if (tag[1] == 'o') {
                ++result.fourStar;
            } else {
                ++result.fiveStar;
                result.longestWaitForFiveStar = std::max(result.longestWaitForFiveStar, wait);
                wait = 0;
                const bool weapon = tag == "FiveWeapon";
                const std::size_t position = static_cast<std::size_t>(wish.Dropped[k]);
                // The featured list names a character on kinds 0 and 1 and
                // weapons on kind 2; the other type is never featured.
                const bool featuredType = weapon == (bannerKind == 2);
                if (featuredType && position < featured.size() && featured[position]) {
                    ++result.featuredFiveStar;
                }
            }
        }
    }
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
