// The main screen's dispatcher: its start-up with the disclaimer, the click
// counter and its interstitial, the wish commands "1" and "10", the wait of
// 6.8 s or the skip into the reveal, leaving the wish screen, and the steps
// of its timed task.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "ads/init_ad.h"
#include "menu/button_controller.h"
#include "platform/engine.h"
#include "reveal/characters_splash.h"
#include "shop/banners.h"
#include "shop/shop_wish.h"
#include "wish/my_money.h"
#include "wish/wish.h"

namespace wd {
namespace {

constexpr const char* kAdvertLine = "Interstitial requested";

CharactersSplash::Weapon MakeWeapon(const std::string& id) {
    CharactersSplash::Weapon weapon;
    weapon.Sword = true;
    weapon.WeaponName = id;
    weapon.WeaponIdentificator = id;
    return weapon;
}

// A catalogue and one banner set, just enough for the roll.
void FillCatalogue(CharactersSplash& splash, Wish& wish) {
    splash.threeStarWeapons = {MakeWeapon("w3_a"), MakeWeapon("w3_b")};
    splash.fourStarWeapons = {MakeWeapon("w4_a"), MakeWeapon("w4_b")};
    splash.fiveStarWeapons = {MakeWeapon("w5_a"), MakeWeapon("w5_b"), MakeWeapon("w5_c")};
    splash.fourStarCharacters = {{"c4_a", "c4_a", nullptr, nullptr, nullptr},
                                 {"c4_b", "c4_b", nullptr, nullptr, nullptr}};
    splash.fiveStarCharacters = {{"c5_a", "c5_a", nullptr, nullptr, nullptr},
                                 {"c5_b", "c5_b", nullptr, nullptr, nullptr}};
    wish.StandartCharacters = {"c5_a"};
    wish.StandartBanner = {"w5_a"};
    wish.banner1 = {{{"c5_b", "c4_a"}}};
    wish.banner2 = {{{"c5_b", "c4_b"}}};
    wish.weaponBanner = {{{"w5_b", "w5_c", "w4_a"}}};
    wish.Rare = 57;
}

class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        FillCatalogue(splash, wish);
        wish.charactersSplash = &splash;
        wish.banners = &banners;
        wish.buttonController = &menu;
        splash.wish = &wish;
        splash.buttonController = &menu;

        money.banners = &banners;
        money.shopWish = &shop;
        money.RollOne = &rollOne;
        money.RollMore = &rollMore;
        money.WishOne = "Wish";
        money.WishMore = "Wish";

        Object& root = engine.Root();
        mainScreen = root.CreateChild("MainScreen");
        content = mainScreen->CreateChild("Content");
        wishScreen = root.CreateChild("WishScreen");
        wishScreen->SetActive(false);
        skip = wishScreen->CreateChild("Skip");
        skip->AddButton();
        skip->SetActive(false);
        for (const char* name : {"ThreeStar", "FourStar", "FiveStar"}) {
            wishScreen->CreateChild(name)->AddVideo();
        }
        three = wishScreen->Find("ThreeStar")->GetVideo();
        four = wishScreen->Find("FourStar")->GetVideo();
        five = wishScreen->Find("FiveStar")->GetVideo();

        disclaimer = root.CreateChild("Disclaimer");
        disclaimer->SetActive(false);
        for (AnimationClip* clip : {&panelClip, &skipTextClip, &cardsClip}) clip->length = 0.5;
        panelClip.name = "TibboPanelClose";
        skipTextClip.name = "TextSkipAnimation";
        skipTextClip.loop = true;
        disclaimer->AddAnimation().AddClip(&panelClip);
        disclaimer->GetAnimation()->AddClip(&skipTextClip);
        clickForSkip = disclaimer->CreateChild("ClickForSkip");
        clickForSkip->AddText();
        clickForSkip->SetActive(false);
        reviewButton = root.CreateChild("ReviewGameButton");
        background = &root.CreateChild("VideoBackGround")->AddVideo();

        // The reveal's own objects that "Skip" drives.
        splash.Cards = wishScreen->CreateChild("Cards");
        splash.Cards->SetActive(false);
        splash.AnimationCards = splash.Cards->CreateChild("AnimationCards");
        cardsClip.name = "CardsAnim";
        splash.AnimationCards->AddAnimation().AddClip(&cardsClip);
        splash.CloseButton = wishScreen->CreateChild("CloseButton");
        splash.CloseButton->AddButton();
        splash.CloseButton->SetActive(false);
        splash.BackGround = wishScreen->CreateChild("BackGround");
        splash.ObjectSplash = wishScreen->CreateChild("ObjectSplash");
        splash.TriggerZone = wishScreen->CreateChild("TriggerZone");
        splash.TriggerZone->AddButton();

        for (int i = 0; i < 6; ++i) {
            videos[i].name = "video" + std::to_string(i);
            videos[i].seconds = 8.0;
        }
        engine.Logger().echoToStderr = false;
        for (int i = 0; i < 9; ++i) clicks[i].name = "click" + std::to_string(i);

        menu.shopWish = &shop;
        menu.wish = &wish;
        menu.charactersSplash = &splash;
        menu.banners = &banners;
        menu.myMoney = &money;
        menu.AdController = &ads;
        menu.ThreeStar = three;
        menu.FourStar = four;
        menu.FiveStar = five;
        menu.ReviewGameButton = reviewButton;
        for (const VideoClip& clip : videos) menu.Video.push_back(&clip);
        menu.VideoBackGround = background;
        menu.ClickForSkip = clickForSkip;
        menu.Menu.assign(9, nullptr);
        menu.Menu[0] = content;
        menu.Menu[8] = disclaimer;
        menu.CanvasMenu = {mainScreen, wishScreen};
        for (const SoundClip& clip : clicks) menu.Click.push_back(&clip);
        menu.Sound = &root.CreateChild("MenuSound")->AddSound(&audio);
        menu.Skip = skip;

        menu.Register(console);
    }

    int ClickCount() const { return console.Get("ButtonController.ClickCount").get<int>(); }
    int Adverts() {
        int count = 0;
        for (const Log::Line& line : engine.Logger().Lines()) count += line.text == kAdvertLine ? 1 : 0;
        return count;
    }
    // The main screen is gone and the falling-star video plays once.
    bool FallingStarPlays() const {
        return !mainScreen->ActiveSelf() && background->IsPlaying() && !background->isLooping &&
               background->clip != menu.Video[0];
    }

    MemoryStore store;
    SilentAudio audio;
    Engine engine{"", EngineServices{.store = &store, .audio = &audio, .seed = 7}};
    Automation console;
    MyMoney money{engine};
    Banners banners{engine};
    ShopWish shop;
    Wish wish{engine};
    CharactersSplash splash{engine};
    ButtonController menu{engine};
    InitAd ads{engine};

    Text rollOne, rollMore;
    AnimationClip panelClip, skipTextClip, cardsClip;
    VideoClip videos[6];
    SoundClip clicks[9];
    Object* mainScreen = nullptr;
    Object* content = nullptr;
    Object* wishScreen = nullptr;
    Object* skip = nullptr;
    Object* disclaimer = nullptr;
    Object* clickForSkip = nullptr;
    Object* reviewButton = nullptr;
    VideoPlayer* background = nullptr;
    VideoPlayer* three = nullptr;
    VideoPlayer* four = nullptr;
    VideoPlayer* five = nullptr;
};

// --- start-up and the disclaimer -------------------------------------------

TEST_F(MenuTest, StartUpHidesTheRatingButtonOnlyOnceRated) {
    for (const bool rated : {false, true}) {
        if (rated) store.SetInt("Rated", 1);
        reviewButton->SetActive(true);
        menu.Start();
        EXPECT_EQ(reviewButton->ActiveSelf(), !rated) << "rated " << rated;
    }
}

TEST_F(MenuTest, StartUpPlaysTheIdleVideoReadiesTheStarVideosAndShowsTheDisclaimer) {
    three->renderTarget = RenderTarget::CameraFarPlane;
    menu.Start();
    EXPECT_EQ(background->clip, menu.Video[0]);
    EXPECT_TRUE(background->IsPlaying());
    for (VideoPlayer* star : {three, four, five}) {
        EXPECT_TRUE(star->IsPrepared());
        EXPECT_EQ(star->renderTarget, RenderTarget::Texture);
    }
    EXPECT_TRUE(disclaimer->ActiveSelf());
    EXPECT_EQ(disclaimer->GetAnimation()->Current(), &panelClip);
    EXPECT_FALSE(clickForSkip->ActiveSelf());
}

TEST_F(MenuTest, DisclaimerClosesOnlyAfterItsHintHasAppeared) {
    menu.Start();
    engine.Advance(0.8);
    menu.ButtonClick("CloseDisclaimer");
    EXPECT_TRUE(disclaimer->ActiveSelf());
    EXPECT_FALSE(clickForSkip->ActiveSelf());
    EXPECT_FALSE(console.Get("ButtonController.Go").get<bool>());

    engine.Advance(0.05);
    EXPECT_TRUE(clickForSkip->ActiveSelf());
    EXPECT_EQ(disclaimer->GetAnimation()->Current(), &skipTextClip);
    EXPECT_TRUE(console.Get("ButtonController.Go").get<bool>());
    menu.ButtonClick("CloseDisclaimer");
    EXPECT_FALSE(disclaimer->ActiveSelf());
}

// --- the click counter ------------------------------------------------------

TEST_F(MenuTest, ThirtiethCommandShowsAnInterstitialAndStartsTheCountAgain) {
    for (int i = 0; i < 29; ++i) menu.ButtonClick("SettingsOpen");
    EXPECT_EQ(Adverts(), 0);
    EXPECT_EQ(ClickCount(), 29);
    menu.ButtonClick("SettingsOpen");
    EXPECT_EQ(Adverts(), 1);
    EXPECT_EQ(ClickCount(), 0);
    for (int i = 0; i < 29; ++i) menu.ButtonClick("no such command");
    EXPECT_EQ(Adverts(), 1);
    menu.ButtonClick("");
    EXPECT_EQ(Adverts(), 2);
}

TEST_F(MenuTest, WishCommandsCountButLeaveTheAdvertToTheNextOtherCommand) {
    // No wishes held: "1" and "10" only refresh the labels.
    for (int i = 0; i < 29; ++i) menu.ButtonClick("CloseWish");
    for (const char* wishCommand : {"1", "10", "Skip"}) {
        menu.ButtonClick(wishCommand);
        EXPECT_EQ(Adverts(), 0) << wishCommand;
    }
    EXPECT_EQ(ClickCount(), 32);
    menu.ButtonClick("CloseDisclaimer");
    EXPECT_EQ(Adverts(), 1);
    EXPECT_EQ(ClickCount(), 0);
}

// --- the wish commands ------------------------------------------------------

TEST_F(MenuTest, WishCommandSpendsTheWishesOfTheSelectedKindOrDoesNothing) {
    struct Case {
        int kind;
        int event, standard;
        const char* command;
        int eventAfter, standardAfter;
        bool wished;
        const char* rollMore;  // the ten-wish label afterwards
    };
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
        engine.Tasks().StopAll(&menu);
        mainScreen->SetActive(true);
        skip->SetActive(false);
        background->clip = menu.Video[0];
        background->isLooping = true;
        wish.TypeNumber.clear();
        banners.ButtonNumber = c.kind;
        money.EventGacha = c.event;
        money.StandartGacha = c.standard;
        const int plays = audio.PlayCount();

        menu.ButtonClick(c.command);

        EXPECT_EQ(money.EventGacha, c.eventAfter) << at;
        EXPECT_EQ(money.StandartGacha, c.standardAfter) << at;
        EXPECT_EQ(rollMore.text, c.rollMore) << at;
        if (c.wished) {
            const std::size_t count = std::string(c.command) == "10" ? 10 : 1;
            EXPECT_EQ(wish.TypeNumber.size(), count) << at;
            EXPECT_EQ(wish.ButtonNumber, c.kind) << at;
            EXPECT_TRUE(FallingStarPlays()) << at;
            EXPECT_TRUE(skip->ActiveSelf()) << at;
            EXPECT_EQ(audio.LastClip(), "click7") << at;
            EXPECT_EQ(engine.Tasks().RunningCount(&menu), 1) << at;
        } else {
            EXPECT_TRUE(wish.TypeNumber.empty()) << at;
            EXPECT_TRUE(mainScreen->ActiveSelf()) << at;
            EXPECT_FALSE(skip->ActiveSelf()) << at;
            EXPECT_EQ(audio.PlayCount(), plays) << at;
            EXPECT_EQ(engine.Tasks().RunningCount(&menu), 0) << at;
        }
    }
}

TEST_F(MenuTest, WishThatCannotBeRolledGivesTheWishesBack) {
    banners.BannerNumber = 4;  // no such row in the wish's tables
    money.EventGacha = 10;
    EXPECT_THROW(menu.ButtonClick("10"), std::invalid_argument);
    EXPECT_EQ(money.EventGacha, 10);
    EXPECT_TRUE(mainScreen->ActiveSelf());
    EXPECT_EQ(rollMore.text, "Wish\r\n x 10");
}

TEST_F(MenuTest, FallingStarVideoLeadsIntoTheRevealAfter6Point8Seconds) {
    money.EventGacha = 1;
    menu.ButtonClick("1");
    engine.Advance(6.75);
    EXPECT_FALSE(wishScreen->ActiveSelf());
    EXPECT_EQ(splash.Identificator, 0);
    EXPECT_TRUE(background->IsPlaying());

    engine.Advance(0.05);
    EXPECT_TRUE(wishScreen->ActiveSelf());
    EXPECT_FALSE(background->IsPlaying());
    EXPECT_FLOAT_EQ(background->cameraAlpha, 0.0f);
    EXPECT_EQ(splash.Identificator, 1);  // the first result is being revealed
}

TEST_F(MenuTest, SkipDuringASingleWishRevealsTheResultAtOnceAndCancelsTheWait) {
    money.EventGacha = 1;
    menu.ButtonClick("1");
    engine.Advance(2);
    menu.ButtonClick("Skip");
    EXPECT_TRUE(wishScreen->ActiveSelf());
    EXPECT_FALSE(background->IsPlaying());
    EXPECT_EQ(splash.Identificator, 1);
    EXPECT_FALSE(skip->ActiveSelf());
    EXPECT_EQ(engine.Tasks().RunningCount(&menu), 0);

    engine.Advance(10);
    EXPECT_EQ(splash.Identificator, 1);  // the cancelled step never reveals again
    EXPECT_FLOAT_EQ(background->cameraAlpha, 1.0f);
}

TEST_F(MenuTest, SkipDuringATenWishGoesStraightToUsableCards) {
    // During the falling-star video, and while results are revealed one by one.
    for (const double before : {1.0, 9.0}) {
        engine.Tasks().StopEverything();
        money.EventGacha = 10;
        wishScreen->SetActive(false);
        splash.Cards->SetActive(false);
        splash.CloseButton->SetActive(false);
        splash.ObjectSplash->SetActive(true);
        splash.TriggerZone->GetButton()->interactable = true;
        menu.ButtonClick("10");
        engine.Advance(before);

        menu.ButtonClick("Skip");

        const std::string at = "after " + std::to_string(before) + " s";
        EXPECT_EQ(background->clip, menu.Video[0]) << at;  // the cards bring back the idle loop
        EXPECT_TRUE(background->isLooping) << at;
        EXPECT_TRUE(wishScreen->ActiveSelf()) << at;
        EXPECT_TRUE(splash.Cards->ActiveSelf()) << at;
        EXPECT_EQ(splash.AnimationCards->GetAnimation()->Current(), &cardsClip) << at;
        EXPECT_TRUE(splash.CloseButton->ActiveSelf()) << at;
        EXPECT_TRUE(splash.CloseButton->GetButton()->interactable) << at;
        EXPECT_TRUE(splash.BackGround->ActiveSelf()) << at;
        EXPECT_FALSE(splash.ObjectSplash->ActiveSelf()) << at;
        EXPECT_FALSE(splash.TriggerZone->GetButton()->interactable) << at;
        EXPECT_FALSE(skip->ActiveSelf()) << at;
        EXPECT_EQ(engine.Tasks().RunningCount(&splash), 0) << at;
        EXPECT_EQ(engine.Tasks().RunningCount(&menu), 0) << at;

        // Nothing still pending locks the close button or reveals again.
        engine.Advance(10);
        EXPECT_TRUE(splash.CloseButton->GetButton()->interactable) << at;
        EXPECT_TRUE(splash.Cards->ActiveSelf()) << at;
    }
}

TEST_F(MenuTest, SkipWithNoWishShownDoesNothing) {
    menu.Start();
    menu.ButtonClick("Skip");
    EXPECT_FALSE(wishScreen->ActiveSelf());
    engine.Advance(1);
    EXPECT_TRUE(clickForSkip->ActiveSelf());  // the start-up's own step still ran
}

TEST_F(MenuTest, CloseWishBringsBackTheMainScreenWithItsIdleLoop) {
    money.EventGacha = 1;
    menu.ButtonClick("1");
    engine.Advance(7);
    five->renderTarget = RenderTarget::CameraFarPlane;
    three->renderTarget = RenderTarget::CameraFarPlane;

    menu.ButtonClick("CloseWish");

    for (VideoPlayer* star : {three, four, five}) EXPECT_EQ(star->renderTarget, RenderTarget::Texture);
    EXPECT_FALSE(wishScreen->ActiveSelf());
    EXPECT_TRUE(mainScreen->ActiveSelf());
    EXPECT_FLOAT_EQ(background->cameraAlpha, 1.0f);
    EXPECT_EQ(background->clip, menu.Video[0]);
    EXPECT_TRUE(background->isLooping);
    EXPECT_TRUE(background->IsPlaying());
}

// --- the timed task ---------------------------------------------------------

TEST_F(MenuTest, TimerHidesStarVideosAtOnceAndDoesItsStepAfterTheWait) {
    Object* characters = engine.Root().CreateChild("Characters");
    Object* weapons = engine.Root().CreateChild("Weapons");
    menu.Menu[1] = characters;
    menu.Menu[2] = weapons;
    Object* settings = engine.Root().CreateChild("SettingsButton");
    Object* bonus = engine.Root().CreateChild("ADBonusButton");
    Object* zone = engine.Root().CreateChild("AdTriggerZone");
    for (Object* button : {settings, bonus, zone}) button->AddButton();
    menu.SettingsButton = settings;
    menu.ADBonusButton = bonus;
    menu.AdTriggerZone = zone;

    struct Case {
        const char* type;
        float time;
        Object* object;
        bool button;  // the step enables its button; otherwise it hides the object
    };
    const Case cases[] = {
        {"CharactersOpen", 0.15f, content, false}, {"CharacterClose", 0.417f, characters, false},
        {"WeaponsClose", 0.417f, weapons, false},  {"SettingsStop", 1.0f, settings, true},
        {"AdConfirm", 1.0f, zone, true},           {"AdConfirm", 1.0f, bonus, true},
    };
    for (const Case& c : cases) {
        c.object->SetActive(true);
        if (c.button) c.object->GetButton()->interactable = false;
        four->renderTarget = RenderTarget::CameraFarPlane;
        engine.Tasks().Start(&menu, menu.Timer(c.type, c.time));
        EXPECT_EQ(four->renderTarget, RenderTarget::Texture) << c.type;

        engine.Advance(c.time - 0.05);
        EXPECT_TRUE(c.object->ActiveSelf()) << c.type;
        if (c.button) {
            EXPECT_FALSE(c.object->GetButton()->interactable) << c.type;
        }
        engine.Advance(0.1);
        if (c.button) {
            EXPECT_TRUE(c.object->GetButton()->interactable) << c.type;
        } else {
            EXPECT_FALSE(c.object->ActiveSelf()) << c.type;
        }
    }
}

TEST_F(MenuTest, TimerStepNamesAreComparedExactly) {
    Object* characters = engine.Root().CreateChild("Characters");
    menu.Menu[1] = characters;
    for (const char* type : {"CharactersClose", "wish", ""}) {
        engine.Tasks().Start(&menu, menu.Timer(type, 0.1f));
    }
    engine.Advance(1);
    EXPECT_TRUE(characters->ActiveSelf());
    EXPECT_FALSE(wishScreen->ActiveSelf());
    EXPECT_EQ(splash.Identificator, 0);
}

TEST_F(MenuTest, ConsoleTimerNeedsAStepAndANumberOfSeconds) {
    EXPECT_THROW(console.Call("ButtonController.Timer", {"Wish"}), AutomationError);
    EXPECT_THROW(console.Call("ButtonController.Timer", {"Wish", "soon"}), AutomationError);
    EXPECT_THROW(console.Call("ButtonController.Timer", {"Wish", "nan"}), AutomationError);
    console.Call("ButtonController.Timer", {"CharactersOpen", "0.5"});
    engine.Advance(0.6);
    EXPECT_FALSE(content->ActiveSelf());
}

}  // namespace
}  // namespace wd
