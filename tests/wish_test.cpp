// The wish roll: thresholds, pity, guarantees, candidate weights, the
// falling-star clip, and the simulator that runs the roll many times.
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"

#include "menu/button_controller.h"
#include "menu/menu_slots.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "reveal/characters_splash.h"
#include "shop/banners.h"
#include "wish/banner_kind.h"
#include "wish/simulator.h"
#include "wish/wish.h"

namespace wd {
namespace {

// Far below zero: no draw is ever below the 5-star threshold, so only the
// hard pity gives a 5-star.
constexpr int kNoNaturalFiveStar = -1000;

CharactersSplash::Weapon MakeWeapon(const std::string& name, const std::string& id) {
    CharactersSplash::Weapon weapon;
    weapon.Sword = true;
    weapon.WeaponName = name;
    weapon.WeaponIdentificator = id;
    return weapon;
}

// A small catalogue and banner tables. Five-star characters: Alder and
// Birch are the standard pool, Cedar and Daphne the featured ones. Five-star
// weapons: Oak, Pine and Yew are the standard pool; set 0 of the weapon
// banner features Yew and Elm, so losing its 50/50 gives Oak, Pine or Rowan
// (Rowan is outside the standard pool).
void FillCatalogue(CharactersSplash& splash, Wish& wish) {
    splash.threeStarWeapons = {MakeWeapon("Stick", "w3_stick"), MakeWeapon("Club", "w3_club"),
                               MakeWeapon("Twig", "w3_twig")};
    splash.fourStarWeapons = {MakeWeapon("Amber Bow", "w4_a"), MakeWeapon("Brass Blade", "w4_b"),
                              MakeWeapon("Coral Staff", "w4_c"), MakeWeapon("Dune Spear", "w4_d")};
    splash.fiveStarWeapons = {MakeWeapon("Oak", "w5_oak"), MakeWeapon("Pine", "w5_pine"),
                              MakeWeapon("Yew", "w5_yew"), MakeWeapon("Elm", "w5_elm"),
                              MakeWeapon("Rowan", "w5_rowan")};
    splash.fourStarCharacters = {{"Ash", "c4_ash", nullptr, nullptr, nullptr},
                                 {"Bay", "c4_bay", nullptr, nullptr, nullptr},
                                 {"Cob", "c4_cob", nullptr, nullptr, nullptr},
                                 {"Dew", "c4_dew", nullptr, nullptr, nullptr}};
    splash.fiveStarCharacters = {{"Alder", "c5_alder", nullptr, nullptr, nullptr},
                                 {"Birch", "c5_birch", nullptr, nullptr, nullptr},
                                 {"Cedar", "c5_cedar", nullptr, nullptr, nullptr},
                                 {"Daphne", "c5_daphne", nullptr, nullptr, nullptr}};

    wish.StandartCharacters = {"Alder", "Birch"};
    wish.StandartBanner = {"Oak", "Pine", "Yew"};
    wish.banner1 = {{{"c5_cedar", "c4_ash", "c4_bay"}}, {{"c5_daphne", "c4_cob"}}};
    wish.banner2 = {{{"c5_daphne", "c4_cob"}}, {{"c5_cedar", "c4_dew"}}};
    wish.weaponBanner = {{{"w5_yew", "w5_elm", "w4_a", "w4_b"}},
                         {{"w5_oak", "w5_rowan", "w4_c"}}};
    wish.Rare = 57;
}

// The game's own scene with the small catalogue and banner tables set on
// its catalogue and its wish. Nothing here advances time, so the start-up
// tasks stay out of the way.
class WishTest : public ::testing::Test {
protected:
    WishTest() { FillCatalogue(splash, wish); }

    // One request of `count` wishes on banner kind `kind`.
    void Roll(int kind, int count) {
        banners.ButtonNumber = kind;
        wish.Wishes = count;
        wish.BeforeWish();
        wish.WishButton();
    }

    // The tag of the last single wish rolled on `kind`.
    std::string RollTag(int kind) {
        Roll(kind, 1);
        return std::string(TagOf(wish.TypeNumber.at(0)));
    }

    std::string NameOf(std::size_t k) const {
        return *splash.Describe(wish.TypeNumber.at(k), wish.Dropped.at(k)).value().name;
    }

    test_support::GameFixture fixture{20240611};
    CharactersSplash& splash = *fixture.game().charactersSplash;
    Banners& banners = *fixture.game().banners;
    Wish& wish = *fixture.game().wish;
};

// --- the 5-star threshold ---------------------------------------------------

TEST_F(WishTest, ThresholdIsFlatUpTo60ThenClimbsFiveAWish) {
    struct Case {
        int garant, bonus, expected;
    };
    const Case cases[] = {{0, 0, 6},    {60, 0, 6},    {61, 0, 245}, {62, 0, 250},
                          {89, 0, 385}, {60, 7, 13},   {61, 7, 252}, {89, -6, 379}};
    for (const Case& c : cases) {
        wish.LegendaryGarant = c.garant;
        wish.BonusLegendary = c.bonus;
        wish.Legendary = -1;
        wish.RefreshProcent();
        EXPECT_EQ(wish.Legendary, c.expected) << "LegendaryGarant " << c.garant;
        EXPECT_EQ(Wish::Threshold(c.garant, c.bonus), c.expected);
    }
}

TEST_F(WishTest, EveryWishRollsWithTheThresholdOfTheCharacterCounter) {
    // Share of 5-stars among single wishes with the counter held: 6 in 1001
    // at 60, 245 in 1001 at 61. On the standard banner the threshold still
    // follows the character counter, which a standard wish never moves.
    struct Case {
        int kind, garant;
        double low, high;
        int legendary;  // the threshold the last wish rolled with
    };
    const Case cases[] = {{0, 60, 0.0, 0.02, 6}, {0, 61, 0.20, 0.29, 245}, {3, 80, 0.30, 0.38, 340}};
    for (const Case& c : cases) {
        wish.LegendaryGarant = c.garant;
        int fives = 0;
        const int wishes = 3000;
        for (int i = 0; i < wishes; ++i) {
            if (c.kind != 3) wish.LegendaryGarant = c.garant;
            wish.StandartLegendary = 0;
            wish.Legendary = 1001;  // overwritten before the draw
            if (RollTag(c.kind).rfind("Five", 0) == 0) ++fives;
        }
        const double share = static_cast<double>(fives) / wishes;
        EXPECT_GE(share, c.low) << "kind " << c.kind << " counter " << c.garant;
        EXPECT_LE(share, c.high) << "kind " << c.kind << " counter " << c.garant;
        EXPECT_EQ(wish.Legendary, c.legendary) << "kind " << c.kind << " counter " << c.garant;
        if (c.kind == 3) {
            EXPECT_EQ(wish.LegendaryGarant, c.garant);
        }
    }
}

// A buff bonus at the ends of the int range: the threshold stops at the top
// instead of wrapping, so every wish of a ten-wish is a 5-star at the top and
// none is below the bottom (no counter reaches its pity here).
TEST_F(WishTest, BonusAtTheEndsOfTheRangeNeitherWrapsNorStopsTheRoll) {
    struct Case {
        int bonus;
        int fiveStars;  // of the ten wishes
        int legendary;  // the threshold of the last wish
    };
    const int top = std::numeric_limits<int>::max();
    const int bottom = std::numeric_limits<int>::min();
    const Case cases[] = {{top, 10, top}, {top - 3, 10, top}, {bottom, 0, bottom + 6}};
    for (const int kind : {0, 2, 3}) {
        for (const Case& c : cases) {
            wish.LegendaryGarant = 0;
            wish.LegendaryWeapon = 0;
            wish.StandartLegendary = 0;
            wish.BonusLegendary = c.bonus;
            Roll(kind, 10);
            ASSERT_EQ(wish.TypeNumber.size(), 10u) << "kind " << kind << " bonus " << c.bonus;
            int fives = 0;
            for (const DropType type : wish.TypeNumber) fives += StarsOf(type) == 5;
            EXPECT_EQ(fives, c.fiveStars) << "kind " << kind << " bonus " << c.bonus;
            EXPECT_EQ(wish.Legendary, c.legendary) << "kind " << kind << " bonus " << c.bonus;
        }
    }
}

// --- rarity and pity ----------------------------------------------------------

TEST_F(WishTest, HardPityPerBannerKind) {
    struct Case {
        const char* what;
        int kind;
        int Wish::*counter;
        int value;
        bool fiveStar;
        int after;  // the counter after the wish
    };
    const Case cases[] = {
        {"character banner at 89", 0, &Wish::LegendaryGarant, 89, true, 0},
        {"second character banner at 89", 1, &Wish::LegendaryGarant, 89, true, 0},
        {"character banner at 88", 0, &Wish::LegendaryGarant, 88, false, 89},
        {"weapon banner at 89", 2, &Wish::LegendaryWeapon, 89, true, 0},
        {"weapon banner at 88", 2, &Wish::LegendaryWeapon, 88, false, 89},
        {"weapon banner, character counter at 89", 2, &Wish::LegendaryGarant, 89, false, 89},
        {"standard banner at 70", 3, &Wish::StandartLegendary, 70, true, 0},
        {"standard banner at 69", 3, &Wish::StandartLegendary, 69, false, 70},
        {"standard banner, character counter at 89", 3, &Wish::LegendaryGarant, 89, false, 89},
    };
    wish.BonusLegendary = kNoNaturalFiveStar;
    wish.Rare = 0;
    for (const Case& c : cases) {
        for (int repeat = 0; repeat < 20; ++repeat) {  // whatever the draw
            wish.LegendaryGarant = 0;
            wish.LegendaryWeapon = 0;
            wish.StandartLegendary = 0;
            wish.RareGarant = 0;
            wish.*c.counter = c.value;
            const std::string tag = RollTag(c.kind);
            EXPECT_EQ(tag.rfind("Five", 0) == 0, c.fiveStar) << c.what << ": " << tag;
            EXPECT_EQ(wish.*c.counter, c.after) << c.what;
        }
    }
}

TEST_F(WishTest, EachWishMovesOnlyTheCounterOfItsKind) {
    // Counters at 40 (characters), 50 (weapon), 30 (standard); the wish's
    // own counter is put at its hard pity for a 5-star. A 4-star comes from
    // the 4-star pity with no natural 5-star.
    struct Case {
        const char* what;
        int kind;
        bool fiveStar;
        int character, weapon, standard;  // the counters after the wish
    };
    const Case cases[] = {
        {"5-star, character banner", 1, true, 0, 50, 30},
        {"5-star, weapon banner", 2, true, 40, 0, 30},
        {"5-star, standard banner", 3, true, 40, 50, 0},
        {"4-star, character banner", 0, false, 41, 50, 30},
        {"4-star, weapon banner", 2, false, 40, 51, 30},
        {"4-star, standard banner", 3, false, 40, 50, 31},
    };
    wish.BonusLegendary = kNoNaturalFiveStar;
    for (const Case& c : cases) {
        wish.LegendaryGarant = 40;
        wish.LegendaryWeapon = 50;
        wish.StandartLegendary = 30;
        wish.RareGarant = 9;
        if (c.fiveStar) {
            if (c.kind == 2) {
                wish.LegendaryWeapon = 89;
            } else if (c.kind == 3) {
                wish.StandartLegendary = 70;
            } else {
                wish.LegendaryGarant = 89;
            }
        }
        const std::string tag = RollTag(c.kind);
        EXPECT_EQ(tag.rfind(c.fiveStar ? "Five" : "Four", 0), 0u) << c.what << ": " << tag;
        EXPECT_EQ(wish.LegendaryGarant, c.character) << c.what;
        EXPECT_EQ(wish.LegendaryWeapon, c.weapon) << c.what;
        EXPECT_EQ(wish.StandartLegendary, c.standard) << c.what;
        EXPECT_EQ(wish.RareGarant, c.fiveStar ? 10 : 0) << c.what;
    }
    // The weapon banner's 5-star is always a weapon.
    wish.LegendaryWeapon = 89;
    EXPECT_EQ(RollTag(2), "FiveWeapon");
}

TEST_F(WishTest, FourStarPity) {
    wish.BonusLegendary = kNoNaturalFiveStar;
    wish.Rare = 0;

    // Nine wishes without a 4-star: the tenth is one.
    Roll(0, 10);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(TagOf(wish.TypeNumber[k]), "Three") << k;
    EXPECT_EQ(StarsOf(wish.TypeNumber[9]), 4) << TagOf(wish.TypeNumber[9]);
    EXPECT_EQ(wish.RareGarant, 0);
    EXPECT_EQ(wish.LegendaryGarant, 10);
    EXPECT_EQ(wish.Dropped.size(), 10u);
    EXPECT_TRUE(wish.Number.empty());

    // A 5-star does not end the wait: it raises RareGarant past 9, and the
    // next wish that is not a 5-star is a 4-star.
    wish.RareGarant = 9;
    wish.LegendaryGarant = 89;
    EXPECT_EQ(RollTag(0).rfind("Five", 0), 0u);
    EXPECT_EQ(wish.RareGarant, 10);
    EXPECT_EQ(RollTag(0).rfind("Four", 0), 0u);
    EXPECT_EQ(wish.RareGarant, 0);
}

TEST_F(WishTest, FourStarChanceReusesTheFiveStarDraw) {
    // Legendary 500, Rare 600: a draw below 500 is a 5-star and only the 100
    // draws from 500 to 599 are a natural 4-star (10 %, where a second draw
    // would give 30 %).
    wish.BonusLegendary = 494;
    wish.Rare = 600;
    int fives = 0;
    int fours = 0;
    const int wishes = 4000;
    for (int i = 0; i < wishes; ++i) {
        wish.LegendaryGarant = 0;
        wish.RareGarant = 0;
        const std::string tag = RollTag(0);
        if (tag.rfind("Five", 0) == 0) ++fives;
        if (tag.rfind("Four", 0) == 0) ++fours;
    }
    EXPECT_NEAR(static_cast<double>(fives) / wishes, 0.4995, 0.04);
    EXPECT_NEAR(static_cast<double>(fours) / wishes, 0.0999, 0.025);
}

// --- the 50/50 guarantees -----------------------------------------------------

TEST_F(WishTest, CharacterBannersShareOneFiftyFifty) {
    // Every wish a 5-star, alternating between the two character banners:
    // after an off-banner 5-star on either, the next 5-star on either is
    // the featured character of its own banner.
    const std::map<int, std::string> featured = {{0, "Cedar"}, {1, "Daphne"}};
    bool lostLast = false;
    int lost = 0;
    int lostThenOtherBanner = 0;
    const int wishes = 600;
    for (int i = 0; i < wishes; ++i) {
        const int kind = i % 2;
        wish.LegendaryGarant = 89;
        EXPECT_EQ(RollTag(kind), "FiveCharacter");
        const std::string name = NameOf(0);
        const bool won = name == featured.at(kind);
        EXPECT_TRUE(won || name == "Alder" || name == "Birch") << name;
        if (lostLast) {
            EXPECT_TRUE(won) << "wish " << i << " on banner " << kind << " gave " << name;
            ++lostThenOtherBanner;
        }
        if (!won) ++lost;
        lostLast = !won;
    }
    // Half of the unguaranteed 5-stars are lost: a third of all of them.
    EXPECT_NEAR(static_cast<double>(lost) / wishes, 1.0 / 3.0, 0.07);
    EXPECT_GT(lostThenOtherBanner, 0);
}

TEST_F(WishTest, WeaponBannerHasItsOwnFiftyFifty) {
    // Interleaved with a character banner. A lost weapon 50/50 gives any
    // weapon that is not featured, also one outside the standard pool.
    bool characterLostLast = false;
    bool weaponLostLast = false;
    int weaponLostAfterCharacterLost = 0;
    std::map<std::string, int> lostWeapons;
    for (int i = 0; i < 600; ++i) {
        if (i % 2 == 0) {
            wish.LegendaryGarant = 89;
            RollTag(0);
            const bool won = NameOf(0) == "Cedar";
            if (characterLostLast) {
                EXPECT_TRUE(won) << i;
            }
            characterLostLast = !won;
        } else {
            wish.LegendaryWeapon = 89;
            EXPECT_EQ(RollTag(2), "FiveWeapon");
            const std::string name = NameOf(0);
            const bool won = name == "Yew" || name == "Elm";
            if (weaponLostLast) {
                EXPECT_TRUE(won) << i;
            }
            if (!won) {
                ++lostWeapons[name];
                if (characterLostLast) ++weaponLostAfterCharacterLost;
            }
            weaponLostLast = !won;
        }
    }
    EXPECT_EQ(lostWeapons.size(), 3u);
    EXPECT_GT(lostWeapons["Rowan"], 0);
    EXPECT_GT(lostWeapons["Oak"], 0);
    EXPECT_GT(lostWeapons["Pine"], 0);
    // The character guarantee does not carry over to the weapon banner.
    EXPECT_GT(weaponLostAfterCharacterLost, 0);
}

// --- candidate lists ----------------------------------------------------------

TEST_F(WishTest, FourStarCandidateWeights) {
    // Every wish a 4-star. On banner 0 (featured Ash and Bay) a character
    // comes 3 in 5; half of those from the featured list (matching: Ash,
    // Bay), half from the non-matching list, where the featured ones stand
    // twice and the others three times among the three entries:
    //   Ash = Bay = 1/2 * 1/2 + 1/2 * 2/10 = 0.35, Cob = Dew = 1/2 * 3/10 = 0.15.
    // Weapons are in no featured list there: even.
    // On the weapon banner (featured w4_a, w4_b among four entries) a weapon
    // comes 2 in 3: Amber = Brass = 1/4 + 1/2 * 3/14, Coral = Dune = 1/2 * 4/14.
    struct Case {
        int kind;
        double characterShare;
        std::map<std::string, double> expected;  // within its type
    };
    const Case cases[] = {
        {0, 0.6, {{"Ash", 0.35}, {"Bay", 0.35}, {"Cob", 0.15}, {"Dew", 0.15},
                  {"Amber Bow", 0.25}, {"Brass Blade", 0.25}, {"Coral Staff", 0.25},
                  {"Dune Spear", 0.25}}},
        {2, 1.0 / 3.0, {{"Amber Bow", 0.25 + 1.5 / 14}, {"Brass Blade", 0.25 + 1.5 / 14},
                        {"Coral Staff", 2.0 / 14}, {"Dune Spear", 2.0 / 14}, {"Ash", 0.25},
                        {"Bay", 0.25}, {"Cob", 0.25}, {"Dew", 0.25}}},
        {3, 0.5, {{"Ash", 0.25}, {"Bay", 0.25}, {"Cob", 0.25}, {"Dew", 0.25},
                  {"Amber Bow", 0.25}, {"Brass Blade", 0.25}, {"Coral Staff", 0.25},
                  {"Dune Spear", 0.25}}},
    };
    const std::set<std::string> characterNames = {"Ash", "Bay", "Cob", "Dew"};
    wish.BonusLegendary = kNoNaturalFiveStar;
    for (const Case& c : cases) {
        std::map<std::string, int> counts;
        int characters = 0;
        const int wishes = 20000;
        for (int i = 0; i < wishes; ++i) {
            wish.RareGarant = 9;
            wish.LegendaryGarant = 0;  // no hard pity either
            wish.LegendaryWeapon = 0;
            wish.StandartLegendary = 0;
            const std::string tag = RollTag(c.kind);
            ASSERT_EQ(tag.rfind("Four", 0), 0u) << tag;
            if (tag == "FourCharacter") ++characters;
            ++counts[NameOf(0)];
        }
        EXPECT_NEAR(static_cast<double>(characters) / wishes, c.characterShare, 0.02)
            << "kind " << c.kind;
        const int weapons = wishes - characters;
        for (const auto& [name, share] : c.expected) {
            const bool character = characterNames.count(name) != 0;
            const int ofType = character ? characters : weapons;
            EXPECT_NEAR(static_cast<double>(counts[name]) / ofType, share, 0.03)
                << "kind " << c.kind << ": " << name;
        }
    }
}

TEST_F(WishTest, StandardFiveStarsComeFromThePoolsByName) {
    // A name twice in the pool is drawn twice as often.
    wish.StandartCharacters = {"Alder", "Birch", "Alder"};
    std::map<std::string, int> counts;
    int characters = 0;
    const int wishes = 6000;
    for (int i = 0; i < wishes; ++i) {
        wish.StandartLegendary = 70;
        const std::string tag = RollTag(3);
        if (tag == "FiveCharacter") ++characters;
        ++counts[NameOf(0)];
    }
    EXPECT_EQ(counts.size(), 5u);  // Alder, Birch, Oak, Pine, Yew
    EXPECT_NEAR(static_cast<double>(characters) / wishes, 0.5, 0.03);
    EXPECT_NEAR(static_cast<double>(counts["Alder"]) / characters, 2.0 / 3.0, 0.04);
    for (const char* weapon : {"Oak", "Pine", "Yew"}) {
        EXPECT_NEAR(static_cast<double>(counts[weapon]) / (wishes - characters), 1.0 / 3.0, 0.04)
            << weapon;
    }
}

// --- the request --------------------------------------------------------------

TEST_F(WishTest, BeforeWishCopiesTheSelectedBanner) {
    struct Case {
        int kind, set;
        std::vector<std::string> featured;
    };
    const Case cases[] = {{0, 1, {"c5_daphne", "c4_cob"}},
                          {1, 0, {"c5_daphne", "c4_cob"}},
                          {1, 1, {"c5_cedar", "c4_dew"}},
                          {2, 1, {"w5_oak", "w5_rowan", "w4_c"}},
                          {3, 1, {"Oak", "Pine", "Yew"}}};
    for (const Case& c : cases) {
        Roll(2, 10);  // leave results and another banner behind
        splash.Identificator = 7;
        banners.ButtonNumber = c.kind;
        banners.BannerNumber = c.set;
        wish.Wishes = 1;
        wish.BeforeWish();
        EXPECT_EQ(wish.ButtonNumber, c.kind);
        EXPECT_EQ(wish.BannerNumber, c.set);
        EXPECT_EQ(wish.currentBanner, c.featured) << "kind " << c.kind << " set " << c.set;
        EXPECT_TRUE(wish.TypeNumber.empty());
        EXPECT_TRUE(wish.Dropped.empty());
        EXPECT_EQ(splash.Identificator, 0);
        EXPECT_TRUE(wish.OneWish);
        EXPECT_FALSE(wish.MoreWish);
    }
}

TEST_F(WishTest, RequestKeepsItsBannerWhenTheSelectionMovesOn) {
    banners.ButtonNumber = 1;
    banners.BannerNumber = 1;
    wish.Wishes = 10;
    wish.BeforeWish();
    EXPECT_TRUE(wish.MoreWish);
    EXPECT_FALSE(wish.OneWish);
    banners.ButtonNumber = 2;  // the rotation and the selection move on
    banners.BannerNumber = 0;
    wish.LegendaryGarant = 89;
    wish.WishButton();
    ASSERT_EQ(wish.TypeNumber.size(), 10u);
    EXPECT_EQ(TagOf(wish.TypeNumber[0]), "FiveCharacter");
    EXPECT_EQ(wish.LegendaryWeapon, 0);
}

TEST_F(WishTest, UnknownBannerIsRefusedAndChangesNothing) {
    Roll(0, 10);
    const std::vector<int> dropped = wish.Dropped;
    struct Case {
        int kind, set;
        const char* message;
    };
    const Case cases[] = {{4, 0, "banner kind 4 is not 0 to 3"},
                          {-1, 0, "banner kind -1 is not 0 to 3"},
                          {0, 2, "banner set 2 has no row"},
                          {2, -1, "banner set -1 has no row"}};
    for (const Case& c : cases) {
        banners.ButtonNumber = c.kind;
        banners.BannerNumber = c.set;
        wish.Wishes = 1;
        try {
            wish.BeforeWish();
            ADD_FAILURE() << "kind " << c.kind << " set " << c.set << " was taken";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        EXPECT_EQ(wish.ButtonNumber, 0);
        EXPECT_EQ(wish.Dropped, dropped);
    }
}

TEST_F(WishTest, TablesTheRollCannotUseAreRefused) {
    EXPECT_NO_THROW(wish.CheckTables());
    struct Case {
        const char* what;
        std::function<void(CharactersSplash&, Wish&)> damage;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no 3-star weapons", [](CharactersSplash& s, Wish&) { s.threeStarWeapons.clear(); },
         "no 3-star weapons"},
        {"unknown featured character",
         [](CharactersSplash&, Wish& w) { w.banner2[1].UpperChanceCharacter[0] = "c5_nobody"; },
         "banner2[1]: entry 0 \"c5_nobody\""},
        {"featured list without a 4-star",
         [](CharactersSplash&, Wish& w) { w.banner1[0].UpperChanceCharacter = {"c5_cedar"}; },
         "banner1[0] names no 4-star character"},
        {"weapon banner with one entry",
         [](CharactersSplash&, Wish& w) { w.weaponBanner[0].UpperChanceWeapon = {"w5_yew"}; },
         "weaponBanner[0] has fewer than 2 entries"},
        {"featured weapons unknown",
         [](CharactersSplash&, Wish& w) {
             w.weaponBanner[1].UpperChanceWeapon = {"x", "y", "w4_a"};
         },
         "weaponBanner[1]: no 5-star weapon is entry 0 or 1"},
        {"standard pool matching nothing",
         [](CharactersSplash&, Wish& w) { w.StandartCharacters = {"Nobody"}; },
         "StandartCharacters"},
    };
    for (const Case& c : cases) {
        FillCatalogue(splash, wish);  // undamaged again
        c.damage(splash, wish);
        try {
            wish.CheckTables();
            ADD_FAILURE() << c.what << " was taken";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.what << ": " << error.what();
        }
    }
}

TEST_F(WishTest, DamagedTablesGiveAnErrorInsteadOfACrash) {
    wish.banner1[0].UpperChanceCharacter[0] = "c5_nobody";
    wish.LegendaryGarant = 89;
    banners.ButtonNumber = 0;
    bool lost = false;
    for (int i = 0; i < 40 && !lost; ++i) {  // until the 50/50 is won
        wish.LegendaryGarant = 89;
        wish.Wishes = 1;
        wish.BeforeWish();
        try {
            wish.WishButton();
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("c5_nobody"), std::string::npos);
            lost = true;
        }
    }
    EXPECT_TRUE(lost);
}

// --- the falling-star video ---------------------------------------------------

TEST_F(WishTest, FallingStarClipFollowsTheBestRarityAndTheRequestSize) {
    const ButtonController& menu = *fixture.game().buttonController;
    VideoPlayer& player = *menu.VideoBackGround;
    struct Case {
        const char* what;
        int wishes;
        int rareGarant;
        int legendaryGarant;
        const char* clip;
    };
    const Case cases[] = {
        {"single 3-star", 1, 0, 0, "falling_1"},    {"single 4-star", 1, 9, 0, "falling_2"},
        {"ten, no 5-star", 10, 0, 0, "falling_3"},  {"single 5-star", 1, 0, 89, "falling_4"},
        {"ten with a 5-star", 10, 0, 89, "falling_5"},
    };
    wish.BonusLegendary = kNoNaturalFiveStar;
    wish.Rare = 0;
    for (const Case& c : cases) {
        player.clip = menu.Video[menu::kIdleVideo];
        player.Play();
        for (int frame = 0; frame < 10; ++frame) player.Update(0.05);
        wish.RareGarant = c.rareGarant;
        wish.LegendaryGarant = c.legendaryGarant;
        Roll(0, c.wishes);
        ASSERT_NE(player.clip, nullptr) << c.what;
        EXPECT_EQ(player.clip->name, c.clip) << c.what;
        EXPECT_TRUE(player.IsPlaying()) << c.what;
        EXPECT_EQ(player.Time(), 0.0) << c.what;  // restarted
    }
}

// --- the console --------------------------------------------------------------

TEST_F(WishTest, ConsoleRunsARequest) {
    Automation& console = fixture.engine().Console();
    console.Set("Wish.Wishes", 10);
    console.Set("Wish.LegendaryGarant", 89);
    console.Call("Wish.BeforeWish", {});
    console.Call("Wish.WishButton", {});
    EXPECT_EQ(console.Get("Wish.TypeNumber").size(), 10u);
    EXPECT_EQ(console.Get("Wish.TypeNumber")[0], "FiveCharacter");
    EXPECT_EQ(console.Get("Wish.Dropped").size(), 10u);
    EXPECT_EQ(console.Get("Wish.Number"), Json::array());
    EXPECT_EQ(console.Get("Wish.MoreWish"), true);
    EXPECT_EQ(console.Get("Wish.banner1")[1]["UpperChanceCharacter"][0], "c5_daphne");
    EXPECT_THROW(console.Set("Wish.TypeNumber", Json::array()), AutomationError);
}

// --- a request in figures ------------------------------------------------------

// What the roll leaves behind a request besides its results.
std::vector<long long> RollState(Wish& wish, Random& random) {
    return {wish.Wishes,
            wish.Legendary,
            wish.RareGarant,
            wish.LegendaryGarant,
            wish.LegendaryWeapon,
            wish.StandartLegendary,
            wish.NextFiveStarFeatured(kFirstCharacterBanner),
            wish.NextFiveStarFeatured(kWeaponBanner),
            static_cast<long long>(random.Next() >> 1)};  // the next draw: the same draws were taken
}

// A request rolled into figures is its result lists in short: as many
// 4-stars, the same 5-stars on the same wishes, and the same counters,
// guarantees and draws afterwards, on every banner; also when a wish finds
// nothing to draw from, where both stop with the same error after the same
// wishes.
TEST(RequestFigures, AreTheResultListsInShort) {
    test_support::GameFixture listed(31), counted(31);
    for (test_support::GameFixture* fixture : {&listed, &counted}) {
        FillCatalogue(*fixture->game().charactersSplash, *fixture->game().wish);
        fixture->game().wish->TablesChanged();
    }
    struct Request {
        int kind, set, wishes, bonus;
        std::function<void(CharactersSplash&, Wish&)> damage;  // before the request, if any
    };
    const auto noFeatured = [](CharactersSplash&, Wish& w) { w.banner2[1].UpperChanceCharacter[0] = "c5_nobody"; };
    const auto noFourStarWeapons = [](CharactersSplash& s, Wish&) { s.fourStarWeapons.clear(); };
    const auto noThreeStars = [](CharactersSplash& s, Wish&) { s.threeStarWeapons.clear(); };
    const std::vector<Request> requests = {
        {0, 0, 10, 0, nullptr},       {2, 1, 4096, 0, nullptr}, {3, 0, 1, 0, nullptr},
        {1, 1, 4096, 150, nullptr},   {2, 0, 700, kNoNaturalFiveStar, nullptr},
        {3, 0, 4096, 0, nullptr},     {0, 1, 2000, 0, nullptr}, {1, 1, 4096, 0, noFeatured},
        {1, 0, 500, 0, nullptr},      {3, 0, 4096, 0, noFourStarWeapons},
        {3, 0, 50, 0, noThreeStars},
    };
    Wish::RequestFigures figures;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const Request& request = requests[i];
        std::string errors[2];
        for (test_support::GameFixture* fixture : {&listed, &counted}) {
            Wish& wish = *fixture->game().wish;
            if (request.damage) {
                request.damage(*fixture->game().charactersSplash, wish);
                wish.TablesChanged();
            }
            fixture->game().banners->ButtonNumber = request.kind;
            fixture->game().banners->BannerNumber = request.set;
            wish.BonusLegendary = request.bonus;
            wish.Wishes = request.wishes;
            wish.BeforeWish();
            try {
                if (fixture == &listed) {
                    wish.RollRequest();
                } else {
                    wish.RollRequest(figures);
                }
            } catch (const std::invalid_argument& error) {
                errors[fixture == &counted] = error.what();
            }
        }
        const Wish& lists = *listed.game().wish;
        EXPECT_EQ(errors[0], errors[1]) << "request " << i;
        EXPECT_EQ(request.damage != nullptr, !errors[0].empty()) << "request " << i << ": " << errors[0];
        EXPECT_TRUE(counted.game().wish->TypeNumber.empty() && counted.game().wish->Dropped.empty());

        int fourStars = 0;
        std::vector<std::vector<int>> fiveStars;
        for (std::size_t k = 0; k < lists.TypeNumber.size(); ++k) {
            fourStars += StarsOf(lists.TypeNumber[k]) == 4;
            if (StarsOf(lists.TypeNumber[k]) == 5) {
                fiveStars.push_back({static_cast<int>(k), static_cast<int>(lists.TypeNumber[k]), lists.Dropped[k]});
            }
        }
        std::vector<std::vector<int>> handed;
        for (const Wish::RequestFigures::FiveStar& five : figures.fiveStars) {
            handed.push_back({five.wish, static_cast<int>(five.type), five.position});
        }
        EXPECT_EQ(figures.fourStars, fourStars) << "request " << i;
        EXPECT_EQ(handed, fiveStars) << "request " << i;
        EXPECT_EQ(RollState(*counted.game().wish, counted.engine().Rng()),
                  RollState(*listed.game().wish, listed.engine().Rng()))
            << "request " << i;
    }
}

// --- the simulator ------------------------------------------------------------

// Every run starts from a first run's state on the small catalogue.
class SimulatorTest : public ::testing::Test {
protected:
    SimulatorTest() { Fresh(); }

    void Fresh() {
        fixture.Restart();
        FillCatalogue(*fixture.game().charactersSplash, *fixture.game().wish);
    }
    Wish& tables() { return *fixture.game().wish; }
    SimulationResult Simulate(int kind, long long wishes, std::uint64_t seed, int set = 0) {
        return wd::Simulate(tables(), fixture.engine().Rng(), kind, wishes, seed, set);
    }

    test_support::GameFixture fixture;
};

TEST_F(SimulatorTest, PityBoundsTheWaitOnEveryBanner) {
    // On the weapon and the standard banner the chance stays at 6 in 1001,
    // so over many wishes some wait runs into the hard pity.
    struct Case {
        int kind;
        long long longestAtMost;
        bool reachesPity;
    };
    const Case cases[] = {{0, 90, false}, {1, 90, false}, {2, 90, true}, {3, 71, true}};
    for (const Case& c : cases) {
        Fresh();
        const SimulationResult result = Simulate(c.kind, 200000, 99);
        EXPECT_EQ(result.banner, c.kind);
        EXPECT_EQ(result.threeStar + result.fourStar + result.fiveStar, 200000);
        EXPECT_LE(result.longestWaitForFiveStar, c.longestAtMost) << "kind " << c.kind;
        if (c.reachesPity) {
            EXPECT_EQ(result.longestWaitForFiveStar, c.longestAtMost);
        }
        EXPECT_GT(result.fourStar, 200000 / 10) << "at least one in ten";
        if (c.kind == 3) {
            EXPECT_EQ(result.featuredFiveStar, 0);
        } else {
            // The 50/50 with its guarantee: two in three 5-stars are featured.
            EXPECT_NEAR(static_cast<double>(result.featuredFiveStar) / result.fiveStar,
                        2.0 / 3.0, 0.04)
                << "kind " << c.kind;
        }
    }
}

TEST_F(SimulatorTest, WithoutANaturalFiveStarEveryWaitEndsAtThePity) {
    // A 5-star on the 90th wish of the event banners and on the 71st of the
    // standard one: the mean counts every wish, the longest wait only the
    // finished ones.
    struct Case {
        int kind;
        long long wishes, fiveStar;
        double mean;
        long long longest;
    };
    const Case cases[] = {{0, 900, 10, 90.0, 90}, {1, 950, 10, 95.0, 90}, {2, 180, 2, 90.0, 90},
                          {3, 750, 10, 75.0, 71}, {3, 70, 0, 0.0, 0}};
    for (const Case& c : cases) {
        Fresh();
        tables().BonusLegendary = kNoNaturalFiveStar;
        const SimulationResult result = Simulate(c.kind, c.wishes, 5);
        EXPECT_EQ(result.fiveStar, c.fiveStar) << "kind " << c.kind << ", " << c.wishes;
        EXPECT_DOUBLE_EQ(result.meanWishesPerFiveStar, c.mean) << "kind " << c.kind << ", " << c.wishes;
        EXPECT_EQ(result.longestWaitForFiveStar, c.longest) << "kind " << c.kind << ", " << c.wishes;
    }
}

TEST_F(SimulatorTest, SameSeedSameFiguresAndJsonShape) {
    const SimulationResult a = Simulate(0, 5000, 7, 1);
    Fresh();
    const SimulationResult b = Simulate(0, 5000, 7, 1);
    EXPECT_EQ(ToJson(a), ToJson(b));
    const nlohmann::ordered_json json = ToJson(a);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"banner", "wishes", "three_star", "four_star",
                                              "five_star", "featured_five_star",
                                              "mean_wishes_per_five_star",
                                              "longest_wait_for_five_star"}));
    Fresh();
    const nlohmann::ordered_json none = ToJson(Simulate(0, 0, 7));
    EXPECT_TRUE(none.at("mean_wishes_per_five_star").is_null());
}

TEST_F(SimulatorTest, RefusesWhatItCannotRun) {
    EXPECT_THROW(Simulate(4, 10, 1), std::invalid_argument);
    EXPECT_THROW(Simulate(0, -1, 1), std::invalid_argument);
    EXPECT_THROW(Simulate(0, 10, 1, 5), std::invalid_argument);
    tables().StandartBanner = {"Nobody"};
    EXPECT_THROW(Simulate(3, 10, 1), std::invalid_argument);
}

}  // namespace
}  // namespace wd
