// The buff countdowns on the game's own scene: each kind counts down only
// while the kitchen is closed, stacks with the others, is replaced with its
// old amount taken back, and leaves the shared five-star chance and income
// factor exactly where they stood once none runs.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "buffs/baff_timer.h"
#include "kitchen/cook_controller.h"
#include "menu/button_controller.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "records/collection.h"
#include "shop/banners.h"
#include "test_support.h"
#include "wish/drop_type.h"
#include "wish/my_money.h"
#include "wish/wish.h"

namespace wd {
namespace {

// Unlike the panel tests, these begin with the kitchen closed, so a buff begun directly counts
// from its first second. Tests open and leave the kitchen themselves where the pause matters.
class BuffsTest : public ::testing::Test {
protected:
    void OpenKitchen() { fixture.game().buttonController->ButtonClick("MyFoodPanelOpen"); }
    void LeaveKitchen() { fixture.game().cookController->CloseButtonController(); }
    void Advance(double seconds) { fixture.engine().Advance(seconds); }
    // The share of the buff's time still left, 1.0 when it has just begun.
    float Fill(const Object* bar) const { return bar->GetImage()->fillAmount; }

    // Declared before the references and sceneBonus, which are all initialised from it.
    test_support::GameFixture fixture;
    BaffTimer& buffs = *fixture.game().baffTimer;
    Wish& wish = *fixture.game().wish;
    Collection& collection = *fixture.game().collection;
    Banners& banners = *fixture.game().banners;
    const int sceneBonus = wish.BonusLegendary;
};

// Restarts with two buffs running, so an amount or countdown carried over into the new scene would
// be seen.
TEST_F(BuffsTest, AllIdleAtStartAndAfterARestart) {
    buffs.BeginChanceUp(20, 90);
    buffs.BeginPassiveFactor(0.5f, 90);
    fixture.Restart();
    // The member references belong to the scene before the restart, hence the new lookups.
    BaffTimer& fresh = *fixture.game().baffTimer;
    EXPECT_EQ(fresh.ChanceUpSeconds, 0);
    EXPECT_EQ(fresh.PassiveFactorSeconds, 0);
    EXPECT_FALSE(fresh.BlackPanel->ActiveSelf());
    EXPECT_FALSE(fresh.ChanceUpFill->ActiveSelf());
    EXPECT_EQ(fixture.game().collection->Bonus, 1.0f);
    EXPECT_EQ(fixture.game().wish->BonusLegendary, sceneBonus);
}

TEST_F(BuffsTest, ABuffAppliedInTheKitchenKeepsItsTimeUntilTheKitchenIsLeft) {
    OpenKitchen();
    buffs.BeginChanceUp(20, 90);
    EXPECT_EQ(wish.BonusLegendary, sceneBonus + 20);
    EXPECT_TRUE(buffs.ChanceUpFill->ActiveSelf());
    EXPECT_TRUE(buffs.BlackPanel->ActiveSelf());
    // Far longer than the buff's 90 seconds, yet neither the time nor the bar may move while the
    // kitchen is open.
    Advance(500);
    EXPECT_EQ(buffs.ChanceUpSeconds, 90);
    EXPECT_EQ(Fill(buffs.ChanceUpFill), 1.0f);

    // Leaving lets the countdown go on from its next look at the pause,
    // within a second.
    LeaveKitchen();
    // Up to one second passes before the countdown notices that the kitchen is closed, so 31
    // seconds take 30 or 31 off the 90.
    Advance(31);
    const int left = buffs.ChanceUpSeconds;
    EXPECT_GE(left, 59);
    EXPECT_LE(left, 60);
    EXPECT_NEAR(Fill(buffs.ChanceUpFill), left / 90.0f, 1e-5);
    // Reopening holds it again; a second that began unpaused still counts.
    OpenKitchen();
    Advance(100);
    EXPECT_GE(buffs.ChanceUpSeconds, left - 1);
    LeaveKitchen();
    // With left at 60, the reopening may have cost one more second and leaving may waste up to
    // one. So 58 seconds cannot finish the buff, and two more must.
    Advance(left - 2);
    EXPECT_GT(buffs.ChanceUpSeconds, 0);
    EXPECT_EQ(wish.BonusLegendary, sceneBonus + 20);
    Advance(2);
    EXPECT_EQ(buffs.ChanceUpSeconds, 0);
    EXPECT_EQ(wish.BonusLegendary, sceneBonus);
    EXPECT_EQ(buffs.BonusLegendaryChanceUp, 0);
    EXPECT_FALSE(buffs.ChanceUpFill->ActiveSelf());
    EXPECT_FALSE(buffs.BlackPanel->ActiveSelf());
}

TEST_F(BuffsTest, AReplacedBuffTakesItsOldAmountBackAndStartsItsFullNewTime) {
    buffs.BeginChanceUp(20, 90);
    buffs.BeginPassiveFactor(0.5f, 90);
    // Leaves 40 seconds on both first buffs, so their old tasks would end well inside the 120
    // seconds of the replacements.
    Advance(50);
    buffs.BeginChanceUp(40, 120);
    buffs.BeginPassiveFactor(0.7f, 120);
    // The bonus is 40, not 60: the earlier 20 is taken back before the new amount counts. The
    // income factor likewise becomes 1.7, not 2.2.
    EXPECT_EQ(wish.BonusLegendary, sceneBonus + 40);
    EXPECT_EQ(collection.Bonus, 1.7f);
    EXPECT_EQ(buffs.ChanceUpSeconds, 120);
    EXPECT_EQ(Fill(buffs.ChanceUpFill), 1.0f);
    Advance(119);
    EXPECT_EQ(wish.BonusLegendary, sceneBonus + 40) << "the old task does not end the new buff";
    Advance(1);
    EXPECT_EQ(wish.BonusLegendary, sceneBonus);
    EXPECT_EQ(collection.Bonus, 1.0f);
}

// The three buffs last 60, 120 and 300 seconds, and the advances of 60, 60 and 180 stop exactly at
// each end.
TEST_F(BuffsTest, KindsStackAndEndIndependently) {
    buffs.BeginChanceUp(30, 60);
    buffs.BeginUniversal(100, 1.5f, 300);
    buffs.BeginPassiveFactor(0.3f, 120);
    EXPECT_EQ(wish.BonusLegendary, sceneBonus + 130);
    // The comparison is exact and float addition depends on order, so the added factors are summed
    // first and the base 1 comes last. Changing the grouping could alter the last bit.
    EXPECT_EQ(collection.Bonus, 1.0f + (0.3f + 1.5f));
    Advance(60);
    EXPECT_EQ(wish.BonusLegendary, sceneBonus + 100) << "the combined buff keeps its amount";
    EXPECT_TRUE(buffs.BlackPanel->ActiveSelf());
    Advance(60);
    EXPECT_EQ(collection.Bonus, 1.0f + 1.5f);
    EXPECT_FALSE(buffs.PassiveFactorFill->ActiveSelf());
    EXPECT_TRUE(buffs.UniversalFill->ActiveSelf());
    Advance(180);
    EXPECT_EQ(wish.BonusLegendary, sceneBonus);
    EXPECT_EQ(collection.Bonus, 1.0f);
    EXPECT_EQ(buffs.BonusLegendaryUniversal, 0);
    EXPECT_EQ(buffs.BonusPassiveFactorUniversal, 0.0f);
    EXPECT_FALSE(buffs.BlackPanel->ActiveSelf()) << "shown until the last buff ends";
}

TEST_F(BuffsTest, TheStopBannerTimerBuffHaltsTheCountdownWhichGoesOnFromWhereItStood) {
    Advance(10);
    const int left = banners.TimerInt;
    buffs.BeginStopBannerTimer(45);
    // One second short of the buff's 45, so the banner countdown must still be where it was
    // halted.
    Advance(44);
    EXPECT_EQ(banners.TimerInt, left);
    Advance(1);
    EXPECT_EQ(buffs.StopBannerTimerSeconds, 0);
    EXPECT_FALSE(buffs.StopBannerTimerFill->ActiveSelf());
    // Were the old chain of ticks still alive beside the restarted one, five seconds would take
    // ten off.
    Advance(5);
    EXPECT_EQ(banners.TimerInt, left - 5) << "one chain of ticks again";
}

TEST_F(BuffsTest, AStopBannerTimerBuffEndingInTheKitchenLeavesTheStartToLeavingIt) {
    Advance(3);
    const int left = banners.TimerInt;
    buffs.BeginStopBannerTimer(10);
    // Stops halfway through the tenth second, so that opening the kitchen falls inside a tick
    // already under way.
    Advance(9.5);
    OpenKitchen();  // the tenth second began unpaused and ends the buff in the kitchen
    Advance(20);
    EXPECT_EQ(buffs.StopBannerTimerSeconds, 0);
    EXPECT_EQ(banners.TimerInt, left);
    // The buff ended during the pause without restarting the banner countdown; leaving the kitchen
    // does that, and the next four seconds take four off.
    LeaveKitchen();
    Advance(4);
    EXPECT_EQ(banners.TimerInt, left - 4);
}

// Drives the give and clear commands directly, without a countdown. They change wish.Legendary,
// not the BonusLegendary that the timed buffs use.
TEST_F(BuffsTest, UniversalGiveAndClearByTheCurrentDishsRarityAndQuality) {
    CookController& kitchen = *fixture.game().cookController;
    const float income = collection.Bonus;
    buffs.UniversalBaff("UniversalClear");  // nothing given: only the income display
    EXPECT_EQ(collection.Bonus, income);
    buffs.UniversalBaff("Universal");
    EXPECT_EQ(collection.Bonus, income);

    struct Case {
        BaffTimer::RareDish quality;
        int legendary;
        float factor;
    };
    for (const Case& test : {Case{BaffTimer::RareDish::Best, 120, 1.8f}, Case{BaffTimer::RareDish::Good, 100, 1.5f},
                             Case{BaffTimer::RareDish::Bad, 80, 1.2f}}) {
        kitchen.dishes[kitchen.IndexFood].star_ = Star::Five;
        buffs.rareDish_ = test.quality;
        // Read again for each quality, so each give and clear pair is checked against its own
        // starting point.
        const int legendary = wish.Legendary;
        buffs.UniversalBaff("UniversalGive");
        EXPECT_EQ(wish.Legendary, legendary + test.legendary);
        EXPECT_EQ(collection.Bonus, 1.0f + test.factor);
        // Clearing must undo what was given, not what the current quality would give. After a good
        // dish, taking back the best amount would remove 120 where 100 was added.
        buffs.rareDish_ = BaffTimer::RareDish::Best;  // the recorded quality is taken back
        buffs.UniversalBaff("UniversalClear");
        EXPECT_EQ(wish.Legendary, legendary);
        EXPECT_EQ(collection.Bonus, 1.0f);
    }
    // The amount for three stars is not checked here, just that the rarity is recorded and that
    // clearing restores both values.
    kitchen.dishes[kitchen.IndexFood].star_ = Star::Three;
    const int legendary = wish.Legendary;
    buffs.UniversalBaff("UniversalGive");
    EXPECT_EQ(buffs.UniversalStar_, BaffTimer::UniversalStar::Three);
    buffs.UniversalBaff("UniversalClear");
    EXPECT_EQ(wish.Legendary, legendary);
    EXPECT_EQ(collection.Bonus, 1.0f);
}

TEST_F(BuffsTest, TestStartsASixtySecondCountdownWithoutAnAmountAndTestTwoStopsIt) {
    buffs.Test();
    EXPECT_EQ(wish.BonusLegendary, sceneBonus);
    Advance(10);
    EXPECT_EQ(buffs.ChanceUpSeconds, 50);
    // The count stands at 50 after ten seconds, and ten more must leave it there.
    buffs.TestTwo();
    Advance(10);
    EXPECT_EQ(buffs.ChanceUpSeconds, 50);
}

// A running chance-up buff changes the odds of every wish: the share of
// five-stars among many wishes follows the raised threshold, within four
// standard deviations of the binomial spread.
TEST_F(BuffsTest, AChanceUpBuffRaisesTheShareOfFiveStarsAsItsThresholdSays) {
    // Makes the given number of single wishes and returns the fraction that gave a five-star
    // weapon or character.
    const auto share = [&](int wishes) {
        int fives = 0;
        fixture.game().banners->ButtonNumber = 3;  // its own pity never moves the threshold
        for (int i = 0; i < wishes; ++i) {
            // Both counters are reset before every wish, so no earlier result adds to the chance
            // and the wishes can be treated as equal trials.
            wish.LegendaryGarant = 0;
            wish.StandartLegendary = 0;
            wish.Wishes = 1;
            // BeforeWish has to come ahead of the roll for each wish; the result is then read from
            // the first entry of TypeNumber.
            wish.BeforeWish();
            wish.RollRequest();
            if (wish.TypeNumber.at(0) == DropType::FiveWeapon || wish.TypeNumber.at(0) == DropType::FiveCharacter) {
                ++fives;
            }
        }
        return static_cast<double>(fives) / wishes;
    };
    const int wishes = 20000;
    const auto expectShare = [&](double p) {
        // Four standard deviations of a share over 20000 trials. For p = 0.08 that is about
        // 0.0077, far less than the 0.07 the buff adds.
        const double spread = 4.0 * std::sqrt(p * (1.0 - p) / wishes);
        const double seen = share(wishes);
        EXPECT_NEAR(seen, p, spread) << "threshold " << wish.Legendary;
    };
    expectShare((sceneBonus + 6) / 1001.0);
    buffs.BeginChanceUp(70, 180);
    // The 70 added by the buff raises the numerator from 6 to 76 above the scene's bonus. After
    // its 180 seconds the first share must return.
    expectShare((sceneBonus + 76) / 1001.0);
    Advance(180);
    expectShare((sceneBonus + 6) / 1001.0);
}

// Whatever the buffs do, once every one has ended the five-star chance and
// the income factor are exactly where they were, and the income pays what
// it paid before the first buff.
TEST_F(BuffsTest, AfterAnyWalkOfBuffsTheChanceAndTheIncomeAreExactlyBack) {
    MyMoney& money = *fixture.game().myMoney;
    // 9 a payment: a factor a hair under 1 would pay 8.
    collection.characters[1].characters[0].PlusAurelites = 9;
    collection.PlusAurelites();
    // The money gained over nine seconds. The check after the first call confirms that this span
    // holds one payment of 9.
    const auto payment = [&] {
        const int before = money.Aurelites;
        Advance(9);
        return money.Aurelites - before;
    };
    const int paid = payment();
    ASSERT_EQ(paid, 9);

    // Most of these have no exact binary value, so adding and subtracting them in turn on a
    // running total could leave it slightly off 1.
    const float factors[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 1.0f, 1.1f, 1.2f, 1.5f, 1.8f};
    // The fixed seed repeats the same walk on a given standard library, so a failure can be
    // reproduced.
    std::mt19937 rng(20261224);
    const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    bool inKitchen = false;
    for (int step = 0; step < 500; ++step) {
        // Two of the eight outcomes reach the default, so time passes on about a quarter of the
        // steps, by 0 to 99.75 seconds. Quarter seconds let buffs begin and pauses fall between
        // ticks.
        switch (pick(8)) {
            case 0: buffs.BeginChanceUp(1 + pick(70), 1 + pick(180)); break;
            case 1: buffs.BeginPassiveFactor(factors[pick(12)], 1 + pick(180)); break;
            case 2: buffs.BeginUniversal(80 + pick(41), factors[pick(12)], 1 + pick(300)); break;
            case 3: buffs.BeginStopBannerTimer(1 + pick(90)); break;
            case 4:
                // The flag keeps the walk from opening an open kitchen or leaving a closed one.
                if (!inKitchen) OpenKitchen();
                inKitchen = true;
                break;
            case 5:
                if (inKitchen) LeaveKitchen();
                inKitchen = false;
                break;
            default: Advance(0.25 * pick(400)); break;
        }
        ASSERT_GE(collection.Bonus, 1.0f);
    }
    if (inKitchen) LeaveKitchen();
    // Outlasts the longest buff the walk can start, 300 seconds, with room for the second lost on
    // leaving the kitchen.
    Advance(400);
    ASSERT_FALSE(buffs.BlackPanel->ActiveSelf());
    EXPECT_EQ(wish.BonusLegendary, sceneBonus);
    EXPECT_EQ(collection.Bonus, 1.0f);
    EXPECT_EQ(payment(), paid);
    // One banner countdown chain: a second takes one second off.
    const int left = banners.TimerInt;
    Advance(1);
    // If the countdown stood at 0, its next tick starts a new set at the full kSetSeconds instead
    // of going below zero.
    EXPECT_EQ(banners.TimerInt, left > 0 ? left - 1 : Banners::kSetSeconds);
}

}  // namespace
}  // namespace wd
