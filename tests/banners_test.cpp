// The banner selection and the banner rotation: the countdown and its label,
// the rotation to the next banner set, the pictures per banner kind and
// language, and halting and resuming the countdown.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"

#include "platform/engine.h"
#include "scene/links.h"
#include "shop/banners.h"
#include "wish/my_money.h"

namespace wd {
namespace {

// The game's own scene, its start-up run: the countdown ticks from 210
// seconds once a second from now on. The rotation runs over the first three banner
// sets of the game's table only, so that it comes round in a few ticks.
class BannersTest : public ::testing::Test {
protected:
    BannersTest() {
        // Set numbers run from 0 to 2 from here on, so the tests can use 2 as the last set and 3
        // as the first number outside the table.
        banners.currentBanners.resize(3);
        // The two counts lie on either side of ten, so a ten-wish roll is affordable with event
        // wishes and not with standard ones. They also differ from each other, which shows whose
        // count a label displays.
        money.StandartGacha = 4;
        money.EventGacha = 17;
    }

    // An image without a picture reads as "(none)", which lets the tests tell a picture that was
    // not drawn from a wrong one. The image itself must exist.
    static std::string NameOf(const Image* image) {
        return image->picture != nullptr ? image->picture->name : "(none)";
    }
    std::string BigPicture() const { return NameOf(banners.Banner->GetImage()); }
    // at() throws for a kind without a button instead of reading past the end.
    std::string Button(int kind) const { return NameOf(banners.ButtonBanner.at(static_cast<std::size_t>(kind))); }
    std::string Label() const { return banners.TimerText->GetText()->text; }
    Engine& engine() { return fixture.engine(); }
    // The cast to a reference throws std::bad_cast if the engine runs with another audio class, so
    // a wrong set-up shows at once.
    SilentAudio& audio() { return dynamic_cast<SilentAudio&>(engine().Audio()); }

    // An empty code: no language stored at all.
    void SetLanguage(const std::string& code) {
        if (code.empty()) {
            // This empties the whole store, not just the language.
            fixture.store.DeleteAll();
        } else {
            fixture.store.SetString("SelectedLanguage_", code);
        }
    }

    // Members are initialised in the order they are declared, so the fixture must stay first: the
    // two references below are bound to objects of its game.
    test_support::GameFixture fixture;
    Banners& banners = *fixture.game().banners;
    MyMoney& money = *fixture.game().myMoney;
};

// --- the countdown ------------------------------------------------------------

TEST_F(BannersTest, CountdownLabelRunsFrom329DownAndRotatesAfter211Ticks) {
    struct Case {
        int tick;  // seconds since the countdown started at 210
        int timerInt;
        const char* label;
        int bannerNumber;
    };
    // The cases must stay in rising order of tick, since the loop only moves forward. One round
    // takes 211 ticks: 210 to bring the counter from 210 to 0 and one more to rotate and refill
    // it, so the second rotation falls on tick 2 * 211 = 422.
    const Case cases[] = {
        {0, 210, "3:29", 0},  // from the first frame, never the scene's 3:30
        {1, 209, "3:29", 0},   {85, 125, "2:05", 0}, {150, 60, "1:00", 0}, {200, 10, "0:10", 0},
        {201, 9, "0:09", 0},   {210, 0, "0:00", 0},
        {211, 210, "0:00", 1},  // the rotating tick keeps the last reading
        {212, 209, "3:29", 1}, {422, 210, "0:00", 2}, {423, 209, "3:29", 2},
    };
    int now = 0;
    for (const Case& c : cases) {
        // Advances only by the difference to the previous case, for example 85 - 1 = 84 seconds,
        // so all cases share a single run of the countdown.
        engine().Advance(c.tick - now);
        now = c.tick;
        EXPECT_EQ(banners.TimerInt, c.timerInt) << "tick " << c.tick;
        EXPECT_EQ(Label(), c.label) << "tick " << c.tick;
        EXPECT_EQ(banners.BannerNumber, c.bannerNumber) << "tick " << c.tick;
    }
}

TEST_F(BannersTest, TickSetsMinuteSecondsAndTheSecondsCopy) {
    // The next tick takes this to 125, which is 2 * 60 + 5.
    banners.TimerInt = 126;
    engine().Advance(1);
    EXPECT_EQ(banners.Minute, 2);
    EXPECT_EQ(banners.Seconds, 5);
    EXPECT_EQ(banners.DopTimerInt, 5);
    EXPECT_EQ(Label(), "2:05");
}

TEST_F(BannersTest, RotationFromTheLastSetWrapsToTheFirstAndRedraws) {
    // Set 2 is the last of the shortened table. The number is set first, so that the selection
    // draws from that set, and with the counter at 0 the very next tick rotates.
    banners.BannerNumber = 2;
    banners.SelectBanner(1);
    banners.TimerInt = 0;
    engine().Advance(1);
    EXPECT_EQ(banners.BannerNumber, 0);
    EXPECT_EQ(banners.TimerInt, 210);
    // The buttons must come from the new set while the selected kind stays 1: it is the one button
    // that is on, and the big picture is of that kind too.
    EXPECT_EQ(Button(0), "banners/set0_kind0_button_off");
    EXPECT_EQ(Button(1), "banners/set0_kind1_button_on");
    EXPECT_EQ(Button(2), "banners/set0_kind2_button_off");
    EXPECT_EQ(Button(3), "banners/standard_button_off");
    EXPECT_EQ(BigPicture(), "banners/set0_kind1_en");
    EXPECT_EQ(banners.ButtonNumber, 1);
}

TEST_F(BannersTest, StopTimerHoldsTheCountdownAndStartTimerResumesIt) {
    // Five ticks bring the counter to 210 - 5 = 205, which reads 3:25.
    engine().Advance(5);
    banners.ButtonController("StopTimer");
    // Thirty seconds pass with the countdown stopped, so neither the counter nor the label may
    // move.
    engine().Advance(30);
    EXPECT_EQ(banners.TimerInt, 205);
    EXPECT_EQ(Label(), "3:25");

    banners.ButtonController("stoptimer");  // commands are compared exactly
    banners.ButtonController("");
    engine().Advance(2);
    EXPECT_EQ(banners.TimerInt, 205);

    banners.ButtonController("StartTimer");
    // Counting goes on from the held value, 205 - 3 = 202, rather than from 210.
    engine().Advance(3);
    EXPECT_EQ(banners.TimerInt, 202);
    EXPECT_EQ(Label(), "3:22");
}

TEST_F(BannersTest, StartUpStartsTheCountdownAndSelectsTheFirstEventBanner) {
    // The scene's start-up already ran; stop its countdown so that the one
    // started here is the only one ticking.
    banners.ButtonController("StopTimer");
    // Another kind is put in first, so that finding 0 afterwards is the work of Start.
    banners.ButtonNumber = 2;
    banners.Start();
    EXPECT_EQ(banners.ButtonNumber, 0);
    EXPECT_EQ(BigPicture(), "banners/set0_kind0_en");
    engine().Advance(1);
    // Exactly one step down: a second countdown running alongside would have taken the counter to
    // 208.
    EXPECT_EQ(banners.TimerInt, 209);
}

// --- selecting a banner -------------------------------------------------------

TEST_F(BannersTest, SelectBannerShowsThePicturesOfTheKindInTheLanguage) {
    struct Case {
        int kind;
        const char* language;  // "": none stored
        const char* big;       // "(none)": the big picture is left as it was
        const char* button[4];
        bool timerShown;
        const char* wishes;
        const char* wishPicture;
        bool tenAffordable;  // 17 event wishes, 4 standard ones
    };
    // The button marked on is the one of the selected kind, with kind 3 using the standard
    // pictures that belong to no set. Kinds 0 to 2 show the timer and the event wishes, kind 3
    // hides the timer and shows the standard wishes.
    const Case cases[] = {
        {0, "en", "banners/set1_kind0_en",
         {"banners/set1_kind0_button_on", "banners/set1_kind1_button_off", "banners/set1_kind2_button_off",
          "banners/standard_button_off"},
         true, "17", "icons/wish_event", true},
        {1, "en", "banners/set1_kind1_en",
         {"banners/set1_kind0_button_off", "banners/set1_kind1_button_on", "banners/set1_kind2_button_off",
          "banners/standard_button_off"},
         true, "17", "icons/wish_event", true},
        {2, "ru", "banners/set1_kind2_ru",
         {"banners/set1_kind0_button_off", "banners/set1_kind1_button_off", "banners/set1_kind2_button_on",
          "banners/standard_button_off"},
         true, "17", "icons/wish_event", true},
        {3, "en", "banners/standard_en",
         {"banners/set1_kind0_button_off", "banners/set1_kind1_button_off", "banners/set1_kind2_button_off",
          "banners/standard_button_on"},
         false, "4", "icons/wish_standard", false},
        {3, "ru", "banners/standard_ru",
         {"banners/set1_kind0_button_off", "banners/set1_kind1_button_off", "banners/set1_kind2_button_off",
          "banners/standard_button_on"},
         false, "4", "icons/wish_standard", false},
        // Without a language stored the selection shows English.
        {2, "", "banners/set1_kind2_en",
         {"banners/set1_kind0_button_off", "banners/set1_kind1_button_off", "banners/set1_kind2_button_on",
          "banners/standard_button_off"},
         true, "17", "icons/wish_event", true},
        // Any other language keeps the big picture; the buttons are drawn.
        {3, "de", "(none)",
         {"banners/set1_kind0_button_off", "banners/set1_kind1_button_off", "banners/set1_kind2_button_off",
          "banners/standard_button_on"},
         false, "4", "icons/wish_standard", false},
        {1, "de", "(none)",
         {"banners/set1_kind0_button_off", "banners/set1_kind1_button_on", "banners/set1_kind2_button_off",
          "banners/standard_button_off"},
         true, "17", "icons/wish_event", true},
    };
    // The game starts on set 0, so using set 1 here makes a picture left over from start-up fail
    // the comparison.
    banners.BannerNumber = 1;
    for (const Case& c : cases) {
        const std::string at = "kind " + std::to_string(c.kind) + ", language \"" + c.language + "\"";
        SetLanguage(c.language);
        // Whatever the selection should change is reset first. A big picture that is left alone
        // then reads "(none)", and a playing animation or a filled button text can only come from
        // this selection.
        banners.Banner->GetImage()->picture = nullptr;
        banners.Banner->GetAnimation()->Stop();
        money.RollMore->text.clear();
        // Sounds are counted from here, as start-up and the earlier cases may have played some.
        const int plays = audio().PlayCount();

        banners.SelectBanner(c.kind);

        EXPECT_EQ(banners.ButtonNumber, c.kind) << at;
        EXPECT_EQ(BigPicture(), c.big) << at;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Button(i), c.button[i]) << at << ", button " << i;
        // The countdown belongs to the event banners, so the label is hidden for the standard one.
        EXPECT_EQ(banners.TimerText->ActiveSelf(), c.timerShown) << at;
        EXPECT_EQ(money.Wishes->text, c.wishes) << at;
        EXPECT_EQ(NameOf(money.wishImage), c.wishPicture) << at;
        EXPECT_EQ(NameOf(banners.WishShopImage), c.wishPicture) << at;
        // The wish buttons are redrawn for the kind's wishes.
        EXPECT_FALSE(money.RollMore->text.empty()) << at;
        // The text contains "Red" when the player has too few wishes for ten: 17 event wishes
        // leave it out, 4 standard ones bring it in.
        EXPECT_EQ(money.RollMore->text.find("Red") == std::string::npos, c.tenAffordable) << at;
        EXPECT_EQ(NameOf(money.wishImageButton2), c.wishPicture) << at;
        EXPECT_TRUE(banners.Banner->GetAnimation()->IsPlaying()) << at;
        EXPECT_EQ(audio().PlayCount(), plays + 1) << at;
        EXPECT_EQ(audio().LastClip(), "banner_select") << at;
    }
}

TEST_F(BannersTest, RotationRedrawsTheSelectedKindFromTheNextSet) {
    struct Case {
        int kind;
        const char* language;
        int setBefore, setAfter;
        const char* big;
        const char* button[4];
    };
    // Most cases step from set 0 to 1; the one starting at set 2 covers the wrap to set 0. With
    // kind 3 the big picture is the same for each set, so there only the other buttons show that
    // the set has changed.
    const Case cases[] = {
        {3, "en", 0, 1, "banners/standard_en",
         {"banners/set1_kind0_button_off", "banners/set1_kind1_button_off", "banners/set1_kind2_button_off",
          "banners/standard_button_on"}},
        {3, "ru", 0, 1, "banners/standard_ru",
         {"banners/set1_kind0_button_off", "banners/set1_kind1_button_off", "banners/set1_kind2_button_off",
          "banners/standard_button_on"}},
        {2, "ru", 0, 1, "banners/set1_kind2_ru",
         {"banners/set1_kind0_button_off", "banners/set1_kind1_button_off", "banners/set1_kind2_button_on",
          "banners/standard_button_off"}},
        {1, "en", 2, 0, "banners/set0_kind1_en",
         {"banners/set0_kind0_button_off", "banners/set0_kind1_button_on", "banners/set0_kind2_button_off",
          "banners/standard_button_off"}},
        // Unlike the selection, the rotation shows Russian for any language
        // but English.
        {1, "de", 0, 1, "banners/set1_kind1_ru",
         {"banners/set1_kind0_button_off", "banners/set1_kind1_button_on", "banners/set1_kind2_button_off",
          "banners/standard_button_off"}},
    };
    for (const Case& c : cases) {
        const std::string at = "kind " + std::to_string(c.kind) + ", " + c.language + ", set " +
                               std::to_string(c.setBefore);
        SetLanguage(c.language);
        // The set number has to be in place before the selection, which draws from it and writes
        // the wish count into the label.
        banners.BannerNumber = c.setBefore;
        banners.SelectBanner(c.kind);
        const int plays = audio().PlayCount();
        // The counts change after the label was written. If the rotation redrew it, the label
        // would read 99 instead of 4 or 17.
        money.StandartGacha = 99;  // a rotation leaves the wallet display alone
        money.EventGacha = 99;

        // Called directly, so the case does not have to wait for the countdown to run out.
        banners.RefreshBanners();

        EXPECT_EQ(banners.BannerNumber, c.setAfter) << at;
        EXPECT_EQ(banners.ButtonNumber, c.kind) << at;
        EXPECT_EQ(BigPicture(), c.big) << at;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Button(i), c.button[i]) << at << ", button " << i;
        // The timer stays hidden through a rotation while the standard banner is selected.
        EXPECT_EQ(banners.TimerText->ActiveSelf(), c.kind != 3) << at;
        EXPECT_EQ(money.Wishes->text, c.kind == 3 ? "4" : "17") << at;
        // A rotation is silent, unlike a selection by the player, which plays one sound.
        EXPECT_EQ(audio().PlayCount(), plays) << at;
        // The counts must be back before the next case, whose selection copies them into the label
        // that is then compared with 4 or 17.
        money.StandartGacha = 4;
        money.EventGacha = 17;
    }
}

TEST_F(BannersTest, SelectingAKindOutsideZeroToThreeChangesNothing) {
    // Starts from a kind other than the initial 0, so that falling back to the default would be
    // noticed as well.
    banners.SelectBanner(2);
    for (int kind : {-1, 4}) {
        // The two values lie just outside the range 0 to 3. The exception has to come before the
        // kind is stored or a picture is drawn, as the two checks below show.
        EXPECT_THROW(banners.SelectBanner(kind), std::invalid_argument) << kind;
        EXPECT_EQ(banners.ButtonNumber, 2);
        EXPECT_EQ(BigPicture(), "banners/set0_kind2_en");
    }
}

TEST_F(BannersTest, ConsoleRefusesABannerSetOrKindOutsideTheTables) {
    Automation& console = engine().Console();
    // With three sets left in the table, 3 is the first number past its end.
    EXPECT_THROW(console.Set("Banners.BannerNumber", 3), AutomationError);
    EXPECT_THROW(console.Set("Banners.BannerNumber", -1), AutomationError);
    EXPECT_THROW(console.Set("Banners.ButtonNumber", 4), AutomationError);
    // A field takes a JSON value, so the string "2" is refused although 2 would be in range.
    // Operation arguments are strings, which is why "3" is accepted in the call further down.
    EXPECT_THROW(console.Set("Banners.ButtonNumber", "2"), AutomationError);
    console.Set("Banners.BannerNumber", 2);
    // The refused values must not block a valid one, and 2 is the highest set number allowed here.
    EXPECT_EQ(banners.BannerNumber, 2);
    console.Call("Banners.SelectBanner", {"3"});
    EXPECT_EQ(banners.ButtonNumber, 3);
    // The argument is not an integer, so it is refused with the console's own error type rather
    // than the std::invalid_argument that SelectBanner throws for a kind out of range.
    EXPECT_THROW(console.Call("Banners.SelectBanner", {"x"}), AutomationError);
}

}  // namespace
}  // namespace wd
