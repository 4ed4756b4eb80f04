// The odds panel and the pity counter: what they show is what the roll does
// with the next wish.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"

#include "menu/odds_panel.h"
#include "reveal/characters_splash.h"
#include "save/save_manager.h"
#include "shop/banners.h"
#include "wish/banner_kind.h"
#include "wish/simulator.h"
#include "wish/wish.h"

namespace wd {
namespace {

using test_support::GameFixture;

class OddsPanelTest : public ::testing::Test {
protected:
    OddsPanelTest() { odds.Open(); }

    // The roll's state before a wish; the 50/50 flags are the roll's own.
    struct State {
        int kind;
        int characterCounter;  // LegendaryGarant
        int ownCounter;        // the weapon or standard banner's counter
        int rareCounter;       // RareGarant
        int bonus;             // BonusLegendary
    };

    void Put(const State& s) {
        banners.ButtonNumber = s.kind;
        wish.LegendaryGarant = s.characterCounter;
        if (s.kind == kWeaponBanner) wish.LegendaryWeapon = s.ownCounter;
        if (s.kind == kStandardBanner) wish.StandartLegendary = s.ownCounter;
        wish.RareGarant = s.rareCounter;
        wish.BonusLegendary = s.bonus;
    }

    // One wish through the game's own roll; its stars.
    int RollOne() {
        wish.Wishes = 1;
        wish.BeforeWish();
        wish.RollRequest();
        return StarsOf(wish.TypeNumber.at(0));
    }

    GameFixture fixture;
    Wish& wish = *fixture.game().wish;
    Banners& banners = *fixture.game().banners;
    OddsPanel& odds = *fixture.game().oddsPanel;
};

// The 5-star chance shown is the threshold the roll computes for the wish,
// buffs included, in tenths of a per cent; the hard pity shows 100 %.
TEST_F(OddsPanelTest, TheShownFiveStarChanceIsTheRollsThreshold) {
    const struct {
        State state;
        const char* shown;
    } cases[] = {
        {{0, 0, 0, 0, 0}, "5★  0.6\u00A0%"},
        {{0, 60, 0, 0, 0}, "5★  0.6\u00A0%"},
        {{1, 61, 0, 0, 0}, "5★  24.5\u00A0%"},
        {{0, 88, 0, 0, 0}, "5★  38.0\u00A0%"},
        {{0, 89, 0, 0, 0}, "5★  100\u00A0% (guaranteed)"},
        {{0, 0, 0, 0, 14}, "5★  2.0\u00A0%"},
        {{1, 75, 0, 0, 3}, "5★  31.8\u00A0%"},
        {{0, 30, 0, 0, -10}, "5★  0.0\u00A0%"},
        // The weapon and standard banners follow the character counter too;
        // their own counters only bring the hard pity.
        {{2, 70, 5, 0, 0}, "5★  29.0\u00A0%"},
        {{3, 70, 5, 0, 20}, "5★  31.0\u00A0%"},
        {{2, 0, 89, 0, 0}, "5★  100\u00A0% (guaranteed)"},
        {{3, 0, 69, 0, 0}, "5★  0.6\u00A0%"},
        {{3, 0, 70, 0, 0}, "5★  100\u00A0% (guaranteed)"},
        {{0, 0, 0, 0, 994}, "5★  100.0\u00A0%"},
        {{0, 0, 0, 0, 1000}, "5★  100\u00A0% (guaranteed)"},
    };
    for (const auto& c : cases) {
        Put(c.state);
        odds.Refresh();
        const std::string label = "kind " + std::to_string(c.state.kind) + " counter " +
                                  std::to_string(c.state.characterCounter) + " bonus " +
                                  std::to_string(c.state.bonus);
        EXPECT_EQ(odds.FiveChance->text, c.shown) << label;
        // The roll's own computation of the same threshold.
        wish.RefreshProcent();
        const NextWishOdds read = ReadOdds(wish, c.state.kind);
        EXPECT_EQ(read.threshold, wish.Legendary) << label;
        if (!read.fiveCertain) {
            EXPECT_EQ(read.fiveStar, std::max(0, wish.Legendary)) << label;
        }
    }
}

// Counters, what is left to each guarantee, and the counter beside the wish
// buttons, for each banner kind.
TEST_F(OddsPanelTest, CountersAndGuaranteesFollowTheBannersOwnCounter) {
    const struct {
        State state;
        const char* sinceFive;
        const char* fiveWithin;
        const char* fourWithin;
        const char* counterFive;
        const char* counterFour;
    } cases[] = {
        {{0, 12, 0, 3, 0}, "Wishes since the last 5★: 12", "Wishes left to a sure 5★: 78",
         "Wishes left to a sure 4★ or better: 7", "5★ 12/90", "4★ 3/10"},
        {{1, 89, 0, 9, 0}, "Wishes since the last 5★: 89", "Wishes left to a sure 5★: 1",
         "Wishes left to a sure 4★ or better: 1", "5★ 89/90", "4★ 9/10"},
        {{2, 40, 7, 12, 0}, "Wishes since the last 5★: 7", "Wishes left to a sure 5★: 83",
         "Wishes left to a sure 4★ or better: 1", "5★ 7/90", "4★ 12/10"},
        {{3, 40, 5, 0, 0}, "Wishes since the last 5★: 5", "Wishes left to a sure 5★: 66",
         "Wishes left to a sure 4★ or better: 10", "5★ 5/71", "4★ 0/10"},
    };
    for (const auto& c : cases) {
        Put(c.state);
        fixture.engine().Advance(1.0 / 60);  // the panel follows by itself
        EXPECT_EQ(odds.SinceFive->text, c.sinceFive) << c.state.kind;
        EXPECT_EQ(odds.FiveWithin->text, c.fiveWithin) << c.state.kind;
        EXPECT_EQ(odds.FourWithin->text, c.fourWithin) << c.state.kind;
        EXPECT_EQ(odds.CounterFive->text, c.counterFive) << c.state.kind;
        EXPECT_EQ(odds.CounterFour->text, c.counterFour) << c.state.kind;
        EXPECT_EQ(odds.SharedNote->text.empty(), !IsCharacterBanner(c.state.kind)) << c.state.kind;
    }
}

// Many seeded wishes from one state each: the shares of the rarities lie
// within four binomial spreads of the shown chances (plus the 0.1 % of a
// draw shown as a tenth of a per cent), and what the panel calls certain
// always comes.
TEST_F(OddsPanelTest, SharesOfManyWishesAgreeWithTheShownChances) {
    const State states[] = {
        {0, 0, 0, 0, 0},    // base
        {1, 70, 0, 0, 0},   // climbing
        {0, 10, 0, 0, 40},  // a chance-up dish
        {2, 0, 30, 9, 0},   // the 4-star guarantee
        {3, 65, 10, 4, 0},  // the character counter on the standard banner
        {2, 0, 89, 0, 0},   // the weapon banner's hard pity
        {0, 89, 0, 9, 0},   // a 5-star beats the 4-star guarantee
    };
    const int wishes = 12000;
    for (const State& state : states) {
        Put(state);
        const NextWishOdds shown = ReadOdds(wish, state.kind);
        ASSERT_EQ(shown.fiveStar + shown.fourStar + shown.threeStar, 1001);
        int counts[6] = {};
        for (int i = 0; i < wishes; ++i) {
            Put(state);
            ++counts[RollOne()];
        }
        const std::string label = "kind " + std::to_string(state.kind) + " counters " +
                                  std::to_string(state.characterCounter) + "/" +
                                  std::to_string(state.ownCounter) + "/" + std::to_string(state.rareCounter);
        const int draws[] = {shown.threeStar, shown.fourStar, shown.fiveStar};
        for (int stars = 3; stars <= 5; ++stars) {
            const double p = std::min(1.0, draws[stars - 3] / 1000.0);
            const double seen = static_cast<double>(counts[stars]) / wishes;
            EXPECT_NEAR(seen, p, 4.0 * std::sqrt(p * (1.0 - p) / wishes) + 0.001) << label << ", " << stars;
        }
        if (shown.fiveCertain) {
            EXPECT_EQ(counts[5], wishes) << label;
        }
        if (shown.fourCertain) {
            EXPECT_EQ(counts[3], 0) << label;
        }
    }
}

// The featured guarantee shown is the one the roll keeps: after a lost
// 50/50 the panel says the next 5-star is featured, on both character
// banners, and the next 5-star is.
TEST_F(OddsPanelTest, TheFeaturedGuaranteeShownIsTheRollsOwn) {
    const std::string featured = wish.banner1.at(static_cast<std::size_t>(banners.BannerNumber))
                                     .UpperChanceCharacter.at(0);
    const auto featuredCame = [&] {
        const auto& character = fixture.game().charactersSplash->fiveStarCharacters.at(
            static_cast<std::size_t>(wish.Dropped.at(0)));
        return character.CharacterIdentificator == featured;
    };
    bool sawLost = false;
    for (int round = 0; round < 40; ++round) {
        Put({0, 89, 0, 0, 0});
        odds.Refresh();
        const bool promised = ReadOdds(wish, 0).featuredNext;
        EXPECT_EQ(odds.Featured->text, promised ? "Your next 5★ is sure to be the featured one."
                                                : "Your next 5★: a 50/50 chance of the featured one.");
        ASSERT_EQ(RollOne(), 5);
        const bool wasFeatured = featuredCame();
        if (promised) {
            EXPECT_TRUE(wasFeatured) << round;
        }
        // Lost: both character banners now promise the featured one.
        EXPECT_EQ(ReadOdds(wish, 0).featuredNext, !wasFeatured) << round;
        EXPECT_EQ(ReadOdds(wish, 1).featuredNext, !wasFeatured) << round;
        sawLost = sawLost || !wasFeatured;
    }
    EXPECT_TRUE(sawLost);
    EXPECT_FALSE(ReadOdds(wish, kStandardBanner).hasFeatured);
}

// The guarantee the panel publishes is the longest wait the simulator sees
// on each banner over a long seeded run (on the character banners the climb
// past 60 ends nearly every wait before it).
TEST(OddsPanelSimulate, ThePublishedGuaranteeIsTheLongestWaitOfALongRun) {
    for (int kind = 0; kind < kBannerKinds; ++kind) {
        GameFixture fixture;
        OddsPanel& odds = *fixture.game().oddsPanel;
        fixture.game().banners->ButtonNumber = kind;
        odds.Open();
        const int published = ReadOdds(*fixture.game().wish, kind).fiveWithin;
        EXPECT_NE(odds.Rates->text.find("within " + std::to_string(published) + " wishes"), std::string::npos)
            << odds.Rates->text;
        const SimulationResult run =
            Simulate(*fixture.game().wish, fixture.engine().Rng(), kind, 200000, 17);
        EXPECT_LE(run.longestWaitForFiveStar, published) << kind;
        if (!IsCharacterBanner(kind)) {
            EXPECT_EQ(run.longestWaitForFiveStar, published) << kind;
        }
    }
}

// Every text of the panel is filled and formatted in both languages on
// every banner kind, the featured names in the language shown.
TEST(OddsPanelLanguages, EveryTextIsWrittenInBothLanguages) {
    GameFixture fixture;
    for (const char* code : {"en", "ru"}) {
        fixture.store.SetString(store_keys::kSelectedLanguage, code);
        fixture.Restart();
        OddsPanel& odds = *fixture.game().oddsPanel;
        Banners& banners = *fixture.game().banners;
        const CharactersSplash& catalogue = *fixture.game().charactersSplash;
        odds.Open();
        for (int kind = 0; kind < kBannerKinds; ++kind) {
            banners.ButtonNumber = kind;
            fixture.game().wish->BonusLegendary = 5;
            odds.Refresh();
            const std::vector<const Text*> texts = {
                odds.Kind,     odds.FiveChance, odds.FourChance, odds.ThreeChance, odds.BuffNote,
                odds.SinceFive, odds.SinceFour, odds.FiveWithin, odds.FourWithin,  odds.Featured,
                odds.Rates,    odds.CounterFive, odds.CounterFour};
            for (const Text* text : texts) {
                EXPECT_FALSE(text->text.empty()) << code << " kind " << kind;
                EXPECT_EQ(text->text.find('{'), std::string::npos) << code << " " << text->text;
            }
            for (const auto& [label, key] : odds.Labels) EXPECT_FALSE(label->text.empty()) << code << " " << key;
            EXPECT_EQ(odds.FiveChance->text.find(code == std::string("ru") ? "0,6\u00A0%" : "0.6\u00A0%"),
                      std::string::npos);
            EXPECT_NE(odds.FiveChance->text.find(code == std::string("ru") ? "1,1\u00A0%" : "1.1\u00A0%"),
                      std::string::npos)
                << odds.FiveChance->text;
        }
        banners.ButtonNumber = 0;
        odds.Refresh();
        const std::string& id = fixture.game()
                                    .wish->banner1.at(static_cast<std::size_t>(banners.BannerNumber))
                                    .UpperChanceCharacter.at(0);
        for (const auto& character : catalogue.fiveStarCharacters) {
            if (character.CharacterIdentificator == id) {
                EXPECT_NE(odds.FeaturedFive->text.find(character.CharacterName), std::string::npos)
                    << code << " " << odds.FeaturedFive->text;
            }
        }
    }
}

}  // namespace
}  // namespace wd
