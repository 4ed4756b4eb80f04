// Applying a cooked dish on the game's own scene: the quality choice with its
// cards, confirm button and effect texts, each kind applied with its table's
// amounts and durations, selling, and the banner switch with its offers,
// cooldown and the stop-banner-timer buff that holds the countdown.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "buffs/baff_timer.h"
#include "kitchen/cook_controller.h"
#include "menu/button_controller.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "records/collection.h"
#include "shop/banners.h"
#include "test_support.h"
#include "wish/my_money.h"
#include "wish/wish.h"

namespace wd {
namespace {

// Binds references to the controllers of the scene that the fixture starts, then opens the
// kitchen, so dishes are applied with the countdowns held by its pause. The references stay with
// that first scene, so a test that calls Restart has to fetch its controllers again.
class BuffPanelTest : public ::testing::Test {
protected:
    BuffPanelTest() { menu.ButtonClick("MyFoodPanelOpen"); }

    // Makes the current dish one of this kind and rarity, held as given.
    CookController::Dish& Hold(TypeBaff type, Star star, int bad, int good, int best) {
        // Edits the dish at IndexFood in place. Fields not set here keep what the scene gave them,
        // and a second call overwrites the same dish.
        CookController::Dish& dish = kitchen.dishes[kitchen.IndexFood];
        dish.typeBaff_ = type;
        dish.star_ = star;
        // The counts are stored best first, the reverse of the parameter order: Hold(type, star,
        // 0, 0, 2) means two best copies and none of the others.
        dish.countDishes = {best, good, bad};
        return dish;
    }
    bool YesUsable() const { return kitchen.YesButton->GetButton()->interactable; }
    const std::vector<std::string>& T(TypeBaff type) const {
        return kitchen.textForbonus[static_cast<std::size_t>(BuffIndex(type))].TextBonus;
    }

    // Must stay the first member, because the references below are initialised from it in
    // declaration order.
    test_support::GameFixture fixture;
    CookController& kitchen = *fixture.game().cookController;
    ButtonController& menu = *fixture.game().buttonController;
    BaffTimer& buffs = *fixture.game().baffTimer;
    Wish& wish = *fixture.game().wish;
    Collection& collection = *fixture.game().collection;
    Banners& banners = *fixture.game().banners;
    // Read before the constructor body runs, so it is the scene's own bonus with no buff added.
    // Expectations are written as differences from it.
    const int sceneBonus = wish.BonusLegendary;
};

TEST_F(BuffPanelTest, EachQualityDescribesItsExactEffect) {
    struct Case {
        TypeBaff type;
        Star star;
        int quality;
        std::vector<std::string> parts;  // "#n": the type's text fragment n
    };
    // Texts are compared exactly, including the stray space in " 4%". The percentage shown is a
    // tenth of the amount added: the bad five-star Universal reads 8% and x2.2 here, and the apply
    // test below expects 80 and 2.2 for it.
    const std::vector<Case> cases = {
        {TypeBaff::PassiveFactor, Star::Two, 1, {"#0", " <color=Green>x1.4</color> ", "#1", " <color=Green>90</color> ", "#2"}},
        {TypeBaff::ChanceUp, Star::Three, 2, {"#0", " <color=Green> 4%</color> ", "#1", " <color=Green>120</color> ", "#2"}},
        {TypeBaff::ChanceUp, Star::One, 0, {"#0", " <color=Green>0.1%</color> ", "#1", " <color=Green>60</color> ", "#2"}},
        {TypeBaff::BannerRefresh, Star::Four, 2, {"#0", " <color=Green>9</color> ", "#3"}},
        {TypeBaff::StopBannerTimer, Star::Two, 0, {"#0", " <color=Green>25</color> ", "#1"}},
        {TypeBaff::Universal, Star::Five, 0,
         {"#0", " <color=Green>8%</color> ", "#1", " <color=Green>x2.2</color> ", "#2", " 300 ", "#3"}},
        {TypeBaff::Universal, Star::Five, 2,
         {"#0", " <color=Green>12%</color> ", "#1", " <color=Green>x2.8</color> ", "#2", " 300 ", "#3"}},
    };
    for (const Case& test : cases) {
        Hold(test.type, test.star, 1, 1, 1);
        kitchen.DescriptionChooseDish(test.quality);
        std::string expected;
        for (const std::string& part : test.parts) {
            // A part such as "#3" takes its index from one digit character, so fragments 0 to 9
            // can be named. Other parts are copied literally.
            expected += part[0] == '#' ? T(test.type)[static_cast<std::size_t>(part[1] - '0')] : part;
        }
        EXPECT_EQ(kitchen.Description->text, expected) << BuffIndex(test.type) << "/" << StarIndex(test.star);
    }
    // No entry: the previous text stays.
    Hold(TypeBaff::PassiveFactor, Star::Five, 1, 1, 1);
    // This is still the text of the last case, the best five-star Universal, so a label that was
    // cleared or rewritten would show up as a difference.
    const std::string before = kitchen.Description->text;
    kitchen.DescriptionChooseDish(1);
    EXPECT_EQ(kitchen.Description->text, before);
}

// Follows the panel from opening to use: open it, mark a quality, then confirm, with two best
// copies and nothing else held.
TEST_F(BuffPanelTest, TheConfirmButtonIsUsableOnlyForAHeldQuality) {
    Hold(TypeBaff::ChanceUp, Star::Two, 0, 0, 2);
    kitchen.ButtonController("ChooseDishPanelOpen");
    ASSERT_TRUE(kitchen.ChooseDishPanel->ActiveSelf());
    EXPECT_FALSE(YesUsable()) << "a quality must be chosen first";
    // Cards of qualities with no copies are dimmed to half opacity; the held one stays fully
    // opaque.
    EXPECT_EQ(kitchen.CardsDish[0].Card->GetOpacityGroup()->alpha, 0.5f);
    EXPECT_EQ(kitchen.CardsDish[1].Card->GetOpacityGroup()->alpha, 0.5f);
    EXPECT_EQ(kitchen.CardsDish[2].Card->GetOpacityGroup()->alpha, 1.0f);
    EXPECT_EQ(kitchen.CardsDish[2].Count->text, "2");

    // Picking a quality that is not held still marks its card and records it in rareDish_. What it
    // must not do is enable the confirm button.
    kitchen.ChooseDishApply(0);
    EXPECT_FALSE(YesUsable());
    EXPECT_TRUE(kitchen.CardsDish[0].ChoosedDish->ActiveSelf());
    EXPECT_EQ(buffs.rareDish_, BaffTimer::RareDish::Bad);
    // The mark moves rather than adds up: choosing card 2 takes it off card 0, and the recorded
    // quality follows.
    kitchen.ChooseDishApply(2);
    EXPECT_TRUE(YesUsable());
    EXPECT_FALSE(kitchen.CardsDish[0].ChoosedDish->ActiveSelf());
    EXPECT_EQ(buffs.rareDish_, BaffTimer::RareDish::Best);

    // Confirming acts on the recorded quality: one of the two best copies goes, the panel closes,
    // and the two-star amount of 20 runs for 90 seconds.
    buffs.ButtonController();
    EXPECT_FALSE(kitchen.ChooseDishPanel->ActiveSelf());
    EXPECT_EQ(kitchen.dishes[kitchen.IndexFood].countDishes.BestDish, 1);
    EXPECT_EQ(wish.BonusLegendary, sceneBonus + 20);
    EXPECT_EQ(buffs.ChanceUpSeconds, 90);
}

TEST_F(BuffPanelTest, EachKindAppliesItsTablesAmountAndDuration) {
    struct Case {
        TypeBaff type;
        Star star;
        int quality;  // 0 Bad, 1 Good, 2 Best
        int legendary;
        // The whole income factor afterwards, base 1 included, so 1.1 means the dish added 0.1. A
        // kind that leaves income alone expects 1.0.
        float factor;
        int seconds;
    };
    const Case cases[] = {
        {TypeBaff::ChanceUp, Star::Two, 2, 20, 1.0f, 90},
        {TypeBaff::ChanceUp, Star::Four, 0, 50, 1.0f, 180},
        {TypeBaff::ChanceUp, Star::Five, 1, 100, 1.0f, 300},
        {TypeBaff::PassiveFactor, Star::One, 0, 0, 1.1f, 60},
        {TypeBaff::PassiveFactor, Star::Four, 1, 0, 2.1f, 180},
        {TypeBaff::StopBannerTimer, Star::Three, 1, 0, 1.0f, 50},
        {TypeBaff::StopBannerTimer, Star::One, 2, 0, 1.0f, 20},
        {TypeBaff::Universal, Star::Five, 1, 100, 2.5f, 300},
        {TypeBaff::Universal, Star::Five, 0, 80, 2.2f, 300},
    };
    for (const Case& test : cases) {
        // A fresh scene for each case keeps the previous buff's amount and remaining time out of
        // the sums.
        fixture.Restart();
        CookController& k = *fixture.game().cookController;
        BaffTimer& b = *fixture.game().baffTimer;
        // Hold would write through the fixture's reference to the first scene, so the dish is
        // filled in here on the restarted one.
        CookController::Dish& dish = k.dishes[k.IndexFood];
        dish.typeBaff_ = test.type;
        dish.star_ = test.star;
        dish.countDishes = {3, 3, 3};
        // ApplyButton records the quality and ButtonController uses it, so the choice panel need
        // not be opened first.
        b.ApplyButton(test.quality);
        b.ButtonController();
        const std::string which = std::to_string(BuffIndex(test.type)) + "/" + std::to_string(StarIndex(test.star));
        EXPECT_EQ(fixture.game().wish->BonusLegendary, sceneBonus + test.legendary) << which;
        EXPECT_FLOAT_EQ(fixture.game().collection->Bonus, test.factor) << which;
        // The last arm stands for StopBannerTimer. A case of another kind, such as BannerRefresh,
        // would need its own arm or it would be checked against the wrong countdown.
        const int seconds = test.type == TypeBaff::ChanceUp        ? b.ChanceUpSeconds
                            : test.type == TypeBaff::PassiveFactor ? b.PassiveFactorSeconds
                            : test.type == TypeBaff::Universal     ? b.UniversalSeconds
                                                                   : b.StopBannerTimerSeconds;
        EXPECT_EQ(seconds, test.seconds) << which;
        // Nine copies go in, three of each, and eight must remain. The next check makes sure that
        // the missing one is of the chosen quality.
        EXPECT_EQ(dish.countDishes.Total(), 8) << which << ": one copy used";
        EXPECT_EQ((test.quality == 2 ? dish.countDishes.BestDish
                   : test.quality == 1 ? dish.countDishes.GoodDish
                                       : dish.countDishes.BadDish), 2) << which;
    }
}

// For a sale dish, asking for the choice panel completes the sale instead: no quality is picked
// and the panel stays closed.
TEST_F(BuffPanelTest, ASaleDishIsSoldAtOnceWithAllItsCopies) {
    MyMoney& money = *fixture.game().myMoney;
    Hold(TypeBaff::SellFood, Star::Two, 2, 1, 3);
    // CostDish covers the whole lot. Six copies are held, yet the money rises by 450 once, not per
    // copy.
    kitchen.CostDish = 450;
    const int before = money.Aurelites;
    kitchen.ButtonController("ChooseDishPanelOpen");
    EXPECT_FALSE(kitchen.ChooseDishPanel->ActiveSelf());
    EXPECT_EQ(money.Aurelites, before + 450);
    EXPECT_EQ(kitchen.dishes[kitchen.IndexFood].countDishes.Total(), 0);
}

TEST_F(BuffPanelTest, TheBestFourStarSwitchOffersEveryOtherSetAndApplyingMovesTheBanners) {
    // The set on show is 4, which is why 4 is the one index absent from the offered cards below.
    banners.BannerNumber = 4;
    Hold(TypeBaff::BannerRefresh, Star::Four, 0, 0, 1);
    buffs.ApplyButton(2);
    buffs.ButtonController();
    ASSERT_TRUE(buffs.SwitchPanel->ActiveSelf());
    EXPECT_FALSE(kitchen.StartPanel->ActiveSelf());
    std::set<int> offered;
    for (std::size_t i = 0; i < buffs.switchBannerButtons.size(); ++i) {
        if (buffs.switchBannerButtons[i].CardsSwitch->ActiveSelf()) offered.insert(static_cast<int>(i));
    }
    EXPECT_EQ(offered, (std::set<int>{0, 1, 2, 3, 5, 6, 7, 8, 9}));
    EXPECT_EQ(buffs.ChooseBanner, 0) << "the first card shown is highlighted";

    // The choice is made by passing the card object itself. Card 7 takes its active picture, card
    // 0 loses the highlight it had by default, and the preview shows the images of set 7.
    buffs.SelectChooseBanner(*buffs.switchBannerButtons[7].CardsSwitch);
    const BaffTimer::SwitchBannerButton& seven = buffs.switchBannerButtons[7];
    EXPECT_EQ(seven.Cards[0]->picture, seven.ActiveCard[0]);
    EXPECT_EQ(buffs.switchBannerButtons[0].Cards[0]->picture, buffs.switchBannerButtons[0].NotActive[0]);
    EXPECT_EQ(buffs.BannerImages[0]->picture, seven.EnBanners[0]);

    // Applying also leaves the kitchen: the pause ends and the main canvas is back, besides the
    // new set, its restarted countdown and the 300-second cooldown.
    buffs.SwapBannerController("Apply");
    EXPECT_EQ(banners.BannerNumber, 7);
    EXPECT_EQ(banners.TimerInt, 210);
    EXPECT_FALSE(buffs.Pause);
    EXPECT_TRUE(menu.CanvasMenu[0]->ActiveSelf());
    EXPECT_EQ(buffs.BannerRefreshSeconds, 300);
    // Ten seconds take the banner countdown from 210 to 200 but the cooldown only from 300 to 291,
    // nine ticks.
    fixture.engine().Advance(10);
    EXPECT_EQ(banners.TimerInt, 200);
    // The cooldown starts while the kitchen's pause still holds it, and
    // counts from its next look at the pause.
    EXPECT_EQ(buffs.BannerRefreshSeconds, 291);
}

TEST_F(BuffPanelTest, DuringTheCooldownASwitchDishOnlyWarnsWithTheSecondsLeftAndIsUsedUp) {
    // Two bad copies: the first performs the switch and starts the cooldown, the second is spent
    // on the warning.
    Hold(TypeBaff::BannerRefresh, Star::One, 2, 0, 0);
    buffs.ApplyButton(0);
    buffs.ButtonController();
    buffs.SwapBannerController("Apply");
    // The first of these seconds goes to noticing that the pause is over, so 39 are counted and
    // 300 becomes 261.
    fixture.engine().Advance(40);
    menu.ButtonClick("MyFoodPanelOpen");
    EXPECT_FALSE(buffs.SwitchPanel->ActiveSelf());
    // No new ApplyButton is needed, as the bad quality chosen earlier is still recorded.
    buffs.ButtonController();
    EXPECT_TRUE(kitchen.WarningPanel->ActiveSelf());
    EXPECT_FALSE(buffs.SwitchPanel->ActiveSelf());
    EXPECT_EQ(kitchen.WarningText->text, kitchen.TranslateText[11] + " 261 " + kitchen.TranslateText[12]);
    EXPECT_EQ(kitchen.dishes[kitchen.IndexFood].countDishes.BadDish, 0);
}

TEST_F(BuffPanelTest, ApplyingASwitchDuringAStopBannerTimerBuffLeavesTheCountdownHaltedUntilItEnds) {
    Hold(TypeBaff::StopBannerTimer, Star::One, 0, 0, 1);  // 20 seconds
    buffs.ApplyButton(2);
    buffs.ButtonController();
    // Reuses the same dish slot. The buff already started does not depend on it, and the recorded
    // quality is still best.
    Hold(TypeBaff::BannerRefresh, Star::One, 0, 0, 1);
    buffs.ButtonController();
    buffs.SwapBannerController("Apply");
    // The switch sets the new countdown to 210 even though it is halted; the following checks show
    // that it stays there.
    EXPECT_EQ(banners.TimerInt, 210);
    // Applied in the kitchen, the buff counts from its first look at the
    // pause after leaving it: within a second.
    fixture.engine().Advance(19);
    EXPECT_EQ(banners.TimerInt, 210);
    // One second went to the pause, so at 20 seconds the 20-second buff has one left. The 21st
    // ends it, and the next five bring 210 to 205.
    fixture.engine().Advance(1);
    EXPECT_EQ(banners.TimerInt, 210);
    fixture.engine().Advance(1);
    EXPECT_EQ(buffs.StopBannerTimerSeconds, 0);
    fixture.engine().Advance(5);
    EXPECT_EQ(banners.TimerInt, 205);
}

}  // namespace
}  // namespace wd
