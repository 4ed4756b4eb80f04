// The main screen's dispatcher: its start-up with the disclaimer, the click
// counter and its interstitial, the wish commands "1" and "10", the wait of
// 6.8 s or the skip into the reveal, leaving the wish screen, and the steps
// of its timed task. All on the game's own scene.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "menu/button_controller.h"
#include "menu/menu_slots.h"
#include "platform/engine.h"
#include "reveal/characters_splash.h"
#include "scene/controllers.h"
#include "shop/banners.h"
#include "test_support.h"
#include "wish/my_money.h"
#include "wish/wish.h"

namespace wd {
namespace {

namespace slot = wd::menu;

// The scene as it comes up: the disclaimer shown, its hint still to come.
class MenuStartTest : public ::testing::Test {
protected:
    ButtonController& menu() { return *fixture.game().buttonController; }
    Engine& engine() { return fixture.engine(); }
    Object& disclaimer() { return *menu().Menu[slot::kDisclaimerPanel]; }
    // Without a running clip this yields an empty string, so a comparison fails with a readable
    // message instead of dereferencing null.
    std::string DisclaimerClip() {
        const AnimationClip* clip = disclaimer().GetAnimation()->Current();
        return clip != nullptr ? clip->name : "";
    }
    // Read by name through the engine's console, so a renamed member shows up when the test runs,
    // not when it compiles.
    bool Go() { return engine().Console().Get("ButtonController.Go").get<bool>(); }

    test_support::ScriptedAdverts adverts;  // first: the scene uses it until it goes
    test_support::GameFixture fixture{1, &adverts};
};

// Past the disclaimer's hint, whose step is a task of the menu's own (so
// the menu's tasks are only the ones a test starts), with no wishes held and
// plain label words.
class MenuTest : public MenuStartTest {
protected:
    // Zero wishes make "1" and "10" refuse until a test hands some out, and the word "Wish" fixes
    // the start of the label texts compared below.
    MenuTest() {
        // The hint appears between 0.8 and 0.85 s after start-up, so one second is enough to let
        // that step finish.
        engine().Advance(1.0);
        money().EventGacha = 0;
        money().StandartGacha = 0;
        money().WishOne = "Wish";
        money().WishMore = "Wish";
    }

    MyMoney& money() { return *fixture.game().myMoney; }
    Wish& wish() { return *fixture.game().wish; }
    Banners& banners() { return *fixture.game().banners; }
    CharactersSplash& splash() { return *fixture.game().charactersSplash; }
    Object& mainScreen() { return *menu().CanvasMenu[slot::kMainScreen]; }
    Object& wishScreen() { return *menu().CanvasMenu[slot::kWishScreen]; }
    Object& content() { return *menu().Menu[slot::kMainContent]; }
    Object& skip() { return *menu().Skip; }
    VideoPlayer& background() { return *menu().VideoBackGround; }
    const std::string& rollMore() { return money().RollMore->text; }
    // Casting to a reference throws std::bad_cast if the engine runs another audio backend, so a
    // wrong set-up fails the test at once.
    SilentAudio& audio() { return dynamic_cast<SilentAudio&>(engine().Audio()); }

    int ClickCount() { return engine().Console().Get("ButtonController.ClickCount").get<int>(); }
    int Adverts() { return adverts.Shows(AdKind::Interstitial); }
    // The main screen is gone and the falling-star video plays once.
    bool FallingStarPlays() {
        // The clip is checked as "not the idle one", so the helper holds whichever falling-star
        // clip the wish picked; a playing but looping video does not count.
        return !mainScreen().ActiveSelf() && background().IsPlaying() && !background().isLooping &&
               background().clip != menu().Video[slot::kIdleVideo];
    }
};

// --- start-up and the disclaimer -------------------------------------------

TEST_F(MenuStartTest, StartUpHidesTheRatingButtonOnlyOnceRated) {
    // The unrated pass has to come first: the flag stays in the store across the restart and
    // nothing here clears it.
    for (const bool rated : {false, true}) {
        if (rated) fixture.store.SetInt("Rated", 1);
        fixture.Restart();
        EXPECT_EQ(menu().ReviewGameButton->ActiveSelf(), !rated) << "rated " << rated;
    }
}

TEST_F(MenuStartTest, StartUpPlaysTheIdleVideoReadiesTheStarVideosAndShowsTheDisclaimer) {
    // Started again with a star video left on the camera.
    menu().ThreeStar->renderTarget = RenderTarget::CameraFarPlane;
    // Start is run a second time by hand, on a scene that is already up, so it has to undo the
    // camera target set above rather than rely on fresh players.
    menu().Start();
    EXPECT_EQ(menu().VideoBackGround->clip, menu().Video[slot::kIdleVideo]);
    EXPECT_TRUE(menu().VideoBackGround->IsPlaying());
    for (VideoPlayer* star : {menu().ThreeStar, menu().FourStar, menu().FiveStar}) {
        EXPECT_TRUE(star->IsPrepared());
        EXPECT_EQ(star->renderTarget, RenderTarget::Texture);
    }
    EXPECT_TRUE(disclaimer().ActiveSelf());
    EXPECT_EQ(DisclaimerClip(), "TibboPanelClose");
    EXPECT_FALSE(menu().ClickForSkip->ActiveSelf());
}

TEST_F(MenuStartTest, DisclaimerClosesOnlyAfterItsHintHasAppeared) {
    // At 0.8 s the hint is still pending, so the close command is ignored: the panel stays up and
    // Go is still false.
    engine().Advance(0.8);
    menu().ButtonClick("CloseDisclaimer");
    EXPECT_TRUE(disclaimer().ActiveSelf());
    EXPECT_FALSE(menu().ClickForSkip->ActiveSelf());
    EXPECT_FALSE(Go());

    // 0.8 + 0.05 = 0.85 s, which pins the hint to a window of 0.05 s. Go turns true with it, and
    // from then on the same command closes the panel.
    engine().Advance(0.05);
    EXPECT_TRUE(menu().ClickForSkip->ActiveSelf());
    EXPECT_EQ(DisclaimerClip(), "TextSkipAnimation");
    EXPECT_TRUE(Go());
    menu().ButtonClick("CloseDisclaimer");
    EXPECT_FALSE(disclaimer().ActiveSelf());
}

TEST_F(MenuStartTest, SkipWithNoWishShownDoesNothing) {
    // During a wish this command cancels the menu's running tasks. Doing so here would also cancel
    // the pending start-up step, and the hint would not come up.
    menu().ButtonClick("Skip");
    EXPECT_FALSE(menu().CanvasMenu[slot::kWishScreen]->ActiveSelf());
    engine().Advance(1);
    EXPECT_TRUE(menu().ClickForSkip->ActiveSelf());  // the start-up's own step still ran
}

// --- the click counter ------------------------------------------------------

TEST_F(MenuTest, ThirtiethCommandShowsAnInterstitialAndStartsTheCountAgain) {
    // Twenty-nine commands stay one short of the limit; the thirtieth shows the advert and sets
    // the count back to 0.
    for (int i = 0; i < 29; ++i) menu().ButtonClick("SettingsOpen");
    EXPECT_EQ(Adverts(), 0);
    EXPECT_EQ(ClickCount(), 29);
    menu().ButtonClick("SettingsOpen");
    EXPECT_EQ(Adverts(), 1);
    EXPECT_EQ(ClickCount(), 0);
    // Names that match no command are counted too: 29 of them and the empty string below make up
    // the second thirty.
    for (int i = 0; i < 29; ++i) menu().ButtonClick("no such command");
    EXPECT_EQ(Adverts(), 1);
    menu().ButtonClick("");
    EXPECT_EQ(Adverts(), 2);
}

TEST_F(MenuTest, WishCommandsCountButLeaveTheAdvertToTheNextOtherCommand) {
    // No wishes held: "1" and "10" only refresh the labels.
    for (int i = 0; i < 29; ++i) menu().ButtonClick("CloseWish");
    // These would be commands 30, 31 and 32. They raise the count but hold the advert back, so a
    // falling-star video or a reveal is not interrupted by one.
    for (const char* wishCommand : {"1", "10", "Skip"}) {
        menu().ButtonClick(wishCommand);
        EXPECT_EQ(Adverts(), 0) << wishCommand;
    }
    // 29 + 3 = 32, already past the limit. The advert check therefore has to accept 30 or more; a
    // test for exactly 30 would miss its moment and stay silent.
    EXPECT_EQ(ClickCount(), 32);
    // The 33rd command is an ordinary one and shows the overdue advert. The count restarts from 0
    // and does not keep the 3 that were over.
    menu().ButtonClick("CloseDisclaimer");
    EXPECT_EQ(Adverts(), 1);
    EXPECT_EQ(ClickCount(), 0);
}

// --- the wish commands ------------------------------------------------------

TEST_F(MenuTest, WishCommandSpendsTheWishesOfTheSelectedKindOrDoesNothing) {
    // Each row gives the selected banner kind and the wishes held before and after. Kinds 0 to 2
    // pay with event wishes, kind 3 with standard ones, and neither purse stands in for the other.
    struct Case {
        int kind;
        int event, standard;
        const char* command;
        int eventAfter, standardAfter;
        bool wished;
        const char* rollMore;  // the ten-wish label afterwards
    };
    // The ten-wish label reflects what is left of the selected kind's purse after the command, in
    // red below 10. With kind 3 and 25 standard wishes, "10" leaves 15 and the label stays plain;
    // with kind 1 and 12 event wishes it leaves 2 and turns red.
    const Case cases[] = {
        {0, 9, 50, "10", 9, 50, false, "Wish\r\n <color=Red>x 10</color>"},
        {0, 10, 0, "10", 0, 0, true, "Wish\r\n <color=Red>x 10</color>"},
        {1, 12, 0, "10", 2, 0, true, "Wish\r\n <color=Red>x 10</color>"},
        {2, 1, 0, "1", 0, 0, true, "Wish\r\n <color=Red>x 10</color>"},
        {3, 5, 1, "1", 5, 0, true, "Wish\r\n <color=Red>x 10</color>"},
        {3, 40, 0, "1", 40, 0, false, "Wish\r\n <color=Red>x 10</color>"},
        {3, 0, 25, "10", 0, 15, true, "Wish\r\n x 10"},
        {0, 0, 0, "1", 0, 0, false, "Wish\r\n <color=Red>x 10</color>"},
    };
    for (const Case& c : cases) {
        const std::string at = std::string(c.command) + " on kind " + std::to_string(c.kind) + " with " +
                               std::to_string(c.event) + "/" + std::to_string(c.standard);
        // A granted wish leaves its wait running and the main screen hidden. All of that is put
        // back before the next row, or a refused row would see the previous row's task and screen
        // state.
        engine().Tasks().StopAll(&menu());
        mainScreen().SetActive(true);
        skip().SetActive(false);
        background().clip = menu().Video[slot::kIdleVideo];
        background().isLooping = true;
        // Refused rows expect no results at all, so those of an earlier granted row must be gone.
        wish().TypeNumber.clear();
        banners().ButtonNumber = c.kind;
        money().EventGacha = c.event;
        money().StandartGacha = c.standard;
        // Earlier rows may already have played sounds, so a refused row is compared with the
        // number of plays just before its command, not with zero.
        const int plays = audio().PlayCount();

        menu().ButtonClick(c.command);

        EXPECT_EQ(money().EventGacha, c.eventAfter) << at;
        EXPECT_EQ(money().StandartGacha, c.standardAfter) << at;
        EXPECT_EQ(rollMore(), c.rollMore) << at;
        if (c.wished) {
            // A wish stores one entry per result as soon as the command runs, before the video
            // ends.
            const std::size_t count = std::string(c.command) == "10" ? 10 : 1;
            EXPECT_EQ(wish().TypeNumber.size(), count) << at;
            EXPECT_EQ(wish().ButtonNumber, c.kind) << at;
            EXPECT_TRUE(FallingStarPlays()) << at;
            EXPECT_TRUE(skip().ActiveSelf()) << at;
            EXPECT_EQ(audio().LastClip(), "wish_chime") << at;
            // The single task is the wait that leads from the falling-star video into the reveal.
            EXPECT_EQ(engine().Tasks().RunningCount(&menu()), 1) << at;
        } else {
            EXPECT_TRUE(wish().TypeNumber.empty()) << at;
            EXPECT_TRUE(mainScreen().ActiveSelf()) << at;
            EXPECT_FALSE(skip().ActiveSelf()) << at;
            EXPECT_EQ(audio().PlayCount(), plays) << at;
            EXPECT_EQ(engine().Tasks().RunningCount(&menu()), 0) << at;
        }
    }
}

TEST_F(MenuTest, WishThatCannotBeRolledGivesTheWishesBack) {
    // The first set past the wish's banner tables.
    banners().BannerNumber = static_cast<int>(wish().banner1.size());
    money().EventGacha = 10;
    // The exception reaches the caller, yet the ten wishes must be back by then and the main
    // screen must not have been hidden.
    EXPECT_THROW(menu().ButtonClick("10"), std::invalid_argument);
    EXPECT_EQ(money().EventGacha, 10);
    EXPECT_TRUE(mainScreen().ActiveSelf());
    // A label left over from a purse of 0 would be red; the plain text shows it was refreshed with
    // the 10 returned wishes.
    EXPECT_EQ(rollMore(), "Wish\r\n x 10");
}

TEST_F(MenuTest, FallingStarVideoLeadsIntoTheRevealAfter6Point8Seconds) {
    money().EventGacha = 1;
    menu().ButtonClick("1");
    // 6.75 s is just short of the wait and the next 0.05 s completes it, so the step is caught
    // within a narrow window.
    engine().Advance(6.75);
    EXPECT_FALSE(wishScreen().ActiveSelf());
    EXPECT_EQ(splash().Identificator, 0);
    EXPECT_TRUE(background().IsPlaying());

    engine().Advance(0.05);
    EXPECT_TRUE(wishScreen().ActiveSelf());
    EXPECT_FALSE(background().IsPlaying());
    // The stopped background is also made fully transparent; leaving the wish screen has to
    // restore the alpha to 1.
    EXPECT_FLOAT_EQ(background().cameraAlpha, 0.0f);
    EXPECT_EQ(splash().Identificator, 1);  // the first result is being revealed
}

TEST_F(MenuTest, SkipDuringASingleWishRevealsTheResultAtOnceAndCancelsTheWait) {
    money().EventGacha = 1;
    menu().ButtonClick("1");
    // Two seconds into the 6.8 s wait, so its step is still pending when the skip arrives.
    engine().Advance(2);
    menu().ButtonClick("Skip");
    EXPECT_TRUE(wishScreen().ActiveSelf());
    EXPECT_FALSE(background().IsPlaying());
    EXPECT_EQ(splash().Identificator, 1);
    EXPECT_FALSE(skip().ActiveSelf());
    EXPECT_EQ(engine().Tasks().RunningCount(&menu()), 0);

    // This runs to 12 s after the wish, well past the 6.8 s mark. The wait's own step would set
    // the background's alpha to 0, so the value of 1 below also shows that it did not run.
    engine().Advance(10);
    EXPECT_EQ(splash().Identificator, 1);  // the cancelled step never reveals again
    EXPECT_FLOAT_EQ(background().cameraAlpha, 1.0f);
}

TEST_F(MenuTest, SkipDuringATenWishGoesStraightToUsableCards) {
    CharactersSplash& reveal = splash();
    // During the falling-star video, and while results are revealed one by one.
    for (const double before : {1.0, 9.0}) {
        // The second pass starts from the opposite of what the skip should produce: cards and
        // close button hidden, splash shown, trigger zone enabled. Otherwise the checks could pass
        // on what the first pass left behind.
        engine().Tasks().StopEverything();
        money().EventGacha = 10;
        wishScreen().SetActive(false);
        reveal.Cards->SetActive(false);
        reveal.CloseButton->SetActive(false);
        reveal.ObjectSplash->SetActive(true);
        reveal.TriggerZone->GetButton()->interactable = true;
        menu().ButtonClick("10");
        engine().Advance(before);
        // All ten results are stored when the command runs, so the last one is known even at 1 s,
        // before any has been revealed.
        const int lastStars = StarsOf(wish().TypeNumber.back());

        menu().ButtonClick("Skip");
        // The cards sit on the star sky of the last result, as at the end of
        // a reveal, not on the sky of the main screen.
        int skies = 0;
        for (const VideoPlayer* star : {menu().ThreeStar, menu().FourStar, menu().FiveStar}) {
            if (star->renderTarget != RenderTarget::CameraFarPlane) continue;
            ++skies;
            EXPECT_TRUE(star->IsPlaying()) << before;
            const VideoPlayer* expected = lastStars == 5 ? menu().FiveStar : lastStars == 4 ? menu().FourStar : menu().ThreeStar;
            EXPECT_EQ(star, expected) << before;
        }
        // Exactly one star video may be on the camera. A sky left from an earlier result would
        // make it two, and none would leave the cards without their star sky.
        EXPECT_EQ(skies, 1) << before;

        const std::string at = "after " + std::to_string(before) + " s";
        EXPECT_EQ(background().clip, menu().Video[slot::kIdleVideo]) << at;  // the cards bring back the idle loop
        EXPECT_TRUE(background().isLooping) << at;
        EXPECT_TRUE(wishScreen().ActiveSelf()) << at;
        EXPECT_TRUE(reveal.Cards->ActiveSelf()) << at;
        EXPECT_EQ(reveal.AnimationCards->GetAnimation()->Current()->name, "CardsAnim") << at;
        EXPECT_TRUE(reveal.CloseButton->ActiveSelf()) << at;
        EXPECT_TRUE(reveal.CloseButton->GetButton()->interactable) << at;
        EXPECT_TRUE(reveal.BackGround->ActiveSelf()) << at;
        EXPECT_FALSE(reveal.ObjectSplash->ActiveSelf()) << at;
        EXPECT_FALSE(reveal.TriggerZone->GetButton()->interactable) << at;
        EXPECT_FALSE(skip().ActiveSelf()) << at;
        // The reveal and the menu own their tasks separately, so the skip has to leave both
        // without a running one.
        EXPECT_EQ(engine().Tasks().RunningCount(&reveal), 0) << at;
        EXPECT_EQ(engine().Tasks().RunningCount(&menu()), 0) << at;

        // Nothing still pending locks the close button or reveals again.
        engine().Advance(10);
        EXPECT_TRUE(reveal.CloseButton->GetButton()->interactable) << at;
        EXPECT_TRUE(reveal.Cards->ActiveSelf()) << at;
    }
}

TEST_F(MenuTest, CloseWishBringsBackTheMainScreenWithItsIdleLoop) {
    money().EventGacha = 1;
    menu().ButtonClick("1");
    // Seven seconds is past the wait, so the background is stopped and transparent and the wish
    // screen is up; closing has to reverse each of these.
    engine().Advance(7);
    // Two star videos are put on the camera at once, so resetting just the one that belongs to the
    // result would not be enough.
    menu().FiveStar->renderTarget = RenderTarget::CameraFarPlane;
    menu().ThreeStar->renderTarget = RenderTarget::CameraFarPlane;

    menu().ButtonClick("CloseWish");

    for (VideoPlayer* star : {menu().ThreeStar, menu().FourStar, menu().FiveStar}) {
        EXPECT_EQ(star->renderTarget, RenderTarget::Texture);
    }
    EXPECT_FALSE(wishScreen().ActiveSelf());
    EXPECT_TRUE(mainScreen().ActiveSelf());
    EXPECT_FLOAT_EQ(background().cameraAlpha, 1.0f);
    EXPECT_EQ(background().clip, menu().Video[slot::kIdleVideo]);
    EXPECT_TRUE(background().isLooping);
    EXPECT_TRUE(background().IsPlaying());
}

// --- the timed task ---------------------------------------------------------

TEST_F(MenuTest, TimerHidesStarVideosAtOnceAndDoesItsStepAfterTheWait) {
    // The advertising bonus's tap areas are not in the scene yet.
    Object* bonus = engine().Root().CreateChild("ADBonusButton");
    Object* zone = engine().Root().CreateChild("AdTriggerZone");
    // The "AdConfirm" step enables the buttons of both objects, so each needs a button and must be
    // wired into the menu before that step runs.
    for (Object* button : {bonus, zone}) button->AddButton();
    menu().ADBonusButton = bonus;
    menu().AdTriggerZone = zone;

    struct Case {
        const char* type;
        float time;
        Object* object;
        bool button;  // the step enables its button; otherwise it hides the object
    };
    // "AdConfirm" has two rows because its one step enables two buttons and a row watches a single
    // object.
    const Case cases[] = {
        {"CharactersOpen", 0.15f, &content(), false},
        {"CharacterClose", 0.417f, menu().Menu[slot::kCharactersPanel], false},
        {"WeaponsClose", 0.417f, menu().Menu[slot::kWeaponsPanel], false},
        {"SettingsStop", 1.0f, menu().SettingsButton, true},
        {"AdConfirm", 1.0f, zone, true},
        {"AdConfirm", 1.0f, bonus, true},
    };
    for (const Case& c : cases) {
        c.object->SetActive(true);
        // The object starts in the state the step should change, shown or with its button
        // disabled, so the result cannot hold by accident.
        if (c.button) c.object->GetButton()->interactable = false;
        menu().FourStar->renderTarget = RenderTarget::CameraFarPlane;
        engine().Tasks().Start(&menu(), menu().Timer(c.type, c.time));
        // No time has passed yet: starting the task already runs it up to its wait, and the star
        // videos are hidden in that first part.
        EXPECT_EQ(menu().FourStar->renderTarget, RenderTarget::Texture) << c.type;

        // The two advances bracket the step: a wait of 0.417 s is checked at 0.367 s, when nothing
        // may have changed, and at 0.467 s.
        engine().Advance(c.time - 0.05);
        EXPECT_TRUE(c.object->ActiveSelf()) << c.type;
        if (c.button) {
            EXPECT_FALSE(c.object->GetButton()->interactable) << c.type;
        }
        engine().Advance(0.1);
        if (c.button) {
            EXPECT_TRUE(c.object->GetButton()->interactable) << c.type;
        } else {
            EXPECT_FALSE(c.object->ActiveSelf()) << c.type;
        }
    }
}

TEST_F(MenuTest, TimerStepNamesAreComparedExactly) {
    Object& characters = *menu().Menu[slot::kCharactersPanel];
    characters.SetActive(true);
    // "CharactersClose" is one letter off the real "CharacterClose", and "wish" differs from
    // "Wish" in case alone. Such tasks just run out their wait without touching a panel or
    // starting a reveal.
    for (const char* type : {"CharactersClose", "wish", ""}) {
        engine().Tasks().Start(&menu(), menu().Timer(type, 0.1f));
    }
    engine().Advance(1);
    EXPECT_TRUE(characters.ActiveSelf());
    EXPECT_FALSE(wishScreen().ActiveSelf());
    EXPECT_EQ(splash().Identificator, 0);
}

TEST_F(MenuTest, ConsoleTimerNeedsAStepAndANumberOfSeconds) {
    Automation& console = engine().Console();
    EXPECT_THROW(console.Call("ButtonController.Timer", {"Wish"}), AutomationError);
    EXPECT_THROW(console.Call("ButtonController.Timer", {"Wish", "soon"}), AutomationError);
    // Common number parsers accept "nan", so it needs a refusal of its own; a wait of that length
    // would have no meaningful end.
    EXPECT_THROW(console.Call("ButtonController.Timer", {"Wish", "nan"}), AutomationError);
    // The well-formed call shows that the refusals above come from the arguments, not from the
    // command itself.
    console.Call("ButtonController.Timer", {"CharactersOpen", "0.5"});
    engine().Advance(0.6);
    EXPECT_FALSE(content().ActiveSelf());
}

}  // namespace
}  // namespace wd
