// The banner selection and the banner rotation: the countdown and its label,
// the rotation to the next banner set, the pictures per banner kind and
// language, and halting and resuming the countdown.
#include <map>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "menu/button_controller.h"
#include "platform/engine.h"
#include "shop/banners.h"
#include "shop/shop_wish.h"
#include "wish/my_money.h"

namespace wd {
namespace {

// Three banner sets; every picture is named after what it shows, e.g.
// "set1_kind2_en" or "set0_kind1_on", and "standard_ru", "standard_off".
class BannersTest : public ::testing::Test {
protected:
    BannersTest() {
        bannerAnimation.name = "BannerAnimation";
        bannerAnimation.length = 0.5;
        bannerObject.AddImage();
        bannerObject.AddAnimation().AddClip(&bannerAnimation);
        timerObject.AddText().text = "3:30";

        banners.TimerText = &timerObject;
        banners.Banner = &bannerObject;
        banners.WishShopImage = &shopImage;
        banners.ButtonBanner = {&buttons[0], &buttons[1], &buttons[2], &buttons[3]};
        banners.Ru = Pic("standard_ru");
        banners.En = Pic("standard_en");
        banners.ButtonActive = Pic("standard_on");
        banners.ButtonNotActive = Pic("standard_off");
        for (int set = 0; set < 3; ++set) {
            Banners::CurrentBanner record;
            for (int kind = 0; kind < 3; ++kind) {
                const std::string prefix = "set" + std::to_string(set) + "_kind" + std::to_string(kind);
                record.Ru.push_back(Pic(prefix + "_ru"));
                record.Eng.push_back(Pic(prefix + "_en"));
                record.ButtonBannerActive.push_back(Pic(prefix + "_on"));
                record.ButtonBannerNotActive.push_back(Pic(prefix + "_off"));
            }
            banners.currentBanners.push_back(record);
        }

        shop.StandartWish = Pic("standard_wish");
        shop.EventWish = Pic("event_wish");
        money.Wishes = &wishesLabel;
        money.RollMore = &tenWishLabel;
        money.wishImageButton2 = &tenWishImage;
        money.wishImage = &walletWishImage;
        money.banners = &banners;
        money.shopWish = &shop;
        money.StandartGacha = 4;
        money.EventGacha = 17;
        menu.Sound = &soundObject.AddSound(&audio);
        click.name = "banner_click";
        menu.Click = {&click};

        banners.myMoney = &money;
        banners.shopWish = &shop;
        banners.buttonController = &menu;
    }

    const Picture* Pic(const std::string& name) {
        Picture& picture = pictures[name];
        picture.name = name;
        return &picture;
    }

    static std::string NameOf(const Image& image) {
        return image.picture != nullptr ? image.picture->name : "(none)";
    }
    std::string BigPicture() const { return NameOf(*bannerObject.GetImage()); }
    std::string Button(int kind) const { return NameOf(buttons[kind]); }
    std::string Label() const { return timerObject.GetText()->text; }

    void SetLanguage(const std::string& code) { store.SetString("SelectedLanguage_", code); }

    std::map<std::string, Picture> pictures;
    MemoryStore store;
    SilentAudio audio;
    Engine engine{"", EngineServices{.store = &store, .audio = &audio, .seed = 1}};
    Banners banners{engine};
    MyMoney money{engine};
    ShopWish shop;
    ButtonController menu{engine};
    AnimationClip bannerAnimation;
    SoundClip click;
    Object bannerObject{"Banner"};
    Object timerObject{"TimerText"};
    Object soundObject{"Sound"};
    Image buttons[4];
    Image shopImage, walletWishImage;
    Text wishesLabel;
    Text tenWishLabel;
    Image tenWishImage;
};

// --- the countdown ------------------------------------------------------------

TEST_F(BannersTest, CountdownLabelRunsFrom329DownAndRotatesAfter211Ticks) {
    struct Case {
        int tick;  // seconds since the countdown started at 210
        int timerInt;
        const char* label;
        int bannerNumber;
    };
    const Case cases[] = {
        {1, 209, "3:29", 0},   {85, 125, "2:05", 0}, {150, 60, "1:00", 0}, {200, 10, "0:10", 0},
        {201, 9, "0:09", 0},   {210, 0, "0:00", 0},
        {211, 210, "0:00", 1},  // the rotating tick keeps the last reading
        {212, 209, "3:29", 1}, {422, 210, "0:00", 2}, {423, 209, "3:29", 2},
    };
    banners.ButtonController("StartTimer");
    int now = 0;
    for (const Case& c : cases) {
        engine.Advance(c.tick - now);
        now = c.tick;
        EXPECT_EQ(banners.TimerInt, c.timerInt) << "tick " << c.tick;
        EXPECT_EQ(Label(), c.label) << "tick " << c.tick;
        EXPECT_EQ(banners.BannerNumber, c.bannerNumber) << "tick " << c.tick;
    }
}

TEST_F(BannersTest, TickSetsMinuteSecondsAndTheSecondsCopy) {
    banners.TimerInt = 126;
    banners.ButtonController("StartTimer");
    engine.Advance(1);
    EXPECT_EQ(banners.Minute, 2);
    EXPECT_EQ(banners.Seconds, 5);
    EXPECT_EQ(banners.DopTimerInt, 5);
    EXPECT_EQ(Label(), "2:05");
}

TEST_F(BannersTest, RotationFromTheLastSetWrapsToTheFirstAndRedraws) {
    banners.BannerNumber = 2;
    banners.SelectBanner(1);
    banners.TimerInt = 0;
    banners.ButtonController("StartTimer");
    engine.Advance(1);
    EXPECT_EQ(banners.BannerNumber, 0);
    EXPECT_EQ(banners.TimerInt, 210);
    EXPECT_EQ(Button(0), "set0_kind0_off");
    EXPECT_EQ(Button(1), "set0_kind1_on");
    EXPECT_EQ(Button(2), "set0_kind2_off");
    EXPECT_EQ(Button(3), "standard_off");
    EXPECT_EQ(BigPicture(), "set0_kind1_en");
    EXPECT_EQ(banners.ButtonNumber, 1);
}

TEST_F(BannersTest, StopTimerHoldsTheCountdownAndStartTimerResumesIt) {
    banners.ButtonController("StartTimer");
    engine.Advance(5);
    banners.ButtonController("StopTimer");
    engine.Advance(30);
    EXPECT_EQ(banners.TimerInt, 205);
    EXPECT_EQ(Label(), "3:25");

    banners.ButtonController("stoptimer");  // commands are compared exactly
    banners.ButtonController("");
    engine.Advance(2);
    EXPECT_EQ(banners.TimerInt, 205);

    banners.ButtonController("StartTimer");
    engine.Advance(3);
    EXPECT_EQ(banners.TimerInt, 202);
    EXPECT_EQ(Label(), "3:22");
}

TEST_F(BannersTest, StartUpStartsTheCountdownAndSelectsTheFirstEventBanner) {
    banners.ButtonNumber = 2;
    banners.Start();
    EXPECT_EQ(banners.ButtonNumber, 0);
    EXPECT_EQ(BigPicture(), "set0_kind0_en");
    engine.Advance(1);
    EXPECT_EQ(banners.TimerInt, 209);
}

// --- selecting a banner -------------------------------------------------------

TEST_F(BannersTest, SelectBannerShowsThePicturesOfTheKindInTheLanguage) {
    struct Case {
        int kind;
        const char* language;
        const char* big;
        const char* button[4];
        bool timerShown;
        const char* wishes;
        const char* wishPicture;
        bool tenAffordable;  // 17 event wishes, 4 standard ones
    };
    const Case cases[] = {
        {0, "en", "set1_kind0_en", {"set1_kind0_on", "set1_kind1_off", "set1_kind2_off", "standard_off"},
         true, "17", "event_wish", true},
        {1, "en", "set1_kind1_en", {"set1_kind0_off", "set1_kind1_on", "set1_kind2_off", "standard_off"},
         true, "17", "event_wish", true},
        {2, "ru", "set1_kind2_ru", {"set1_kind0_off", "set1_kind1_off", "set1_kind2_on", "standard_off"},
         true, "17", "event_wish", true},
        {3, "en", "standard_en", {"set1_kind0_off", "set1_kind1_off", "set1_kind2_off", "standard_on"},
         false, "4", "standard_wish", false},
        {3, "ru", "standard_ru", {"set1_kind0_off", "set1_kind1_off", "set1_kind2_off", "standard_on"},
         false, "4", "standard_wish", false},
    };
    banners.BannerNumber = 1;
    for (const Case& c : cases) {
        SetLanguage(c.language);
        bannerObject.GetImage()->picture = nullptr;
        bannerObject.GetAnimation()->Stop();
        tenWishLabel.text.clear();
        const int plays = audio.PlayCount();

        banners.SelectBanner(c.kind);

        const std::string at = "kind " + std::to_string(c.kind) + ", " + c.language;
        EXPECT_EQ(banners.ButtonNumber, c.kind) << at;
        EXPECT_EQ(BigPicture(), c.big) << at;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Button(i), c.button[i]) << at << ", button " << i;
        EXPECT_EQ(timerObject.ActiveSelf(), c.timerShown) << at;
        EXPECT_EQ(wishesLabel.text, c.wishes) << at;
        EXPECT_EQ(NameOf(walletWishImage), c.wishPicture) << at;
        EXPECT_EQ(NameOf(shopImage), c.wishPicture) << at;
        // The wish buttons are redrawn for the kind's wishes.
        EXPECT_FALSE(tenWishLabel.text.empty()) << at;
        EXPECT_EQ(tenWishLabel.text.find("Red") == std::string::npos, c.tenAffordable) << at;
        EXPECT_EQ(NameOf(tenWishImage), c.wishPicture) << at;
        EXPECT_TRUE(bannerObject.GetAnimation()->IsPlaying()) << at;
        EXPECT_EQ(audio.PlayCount(), plays + 1) << at;
        EXPECT_EQ(audio.LastClip(), "banner_click") << at;
    }
}

TEST_F(BannersTest, UnknownLanguageKeepsTheBigPictureButRotationFallsBackToRussian) {
    SetLanguage("de");
    bannerObject.GetImage()->picture = Pic("earlier");
    banners.SelectBanner(3);
    EXPECT_EQ(BigPicture(), "earlier");
    banners.SelectBanner(1);
    EXPECT_EQ(BigPicture(), "earlier");
    EXPECT_EQ(Button(1), "set0_kind1_on");

    banners.RefreshBanners();
    EXPECT_EQ(BigPicture(), "set1_kind1_ru");
}

TEST_F(BannersTest, MissingLanguageKeyCountsAsEnglish) {
    banners.SelectBanner(2);
    EXPECT_EQ(BigPicture(), "set0_kind2_en");
}

TEST_F(BannersTest, RotationOnTheStandardBannerKeepsItsPictureAndButton) {
    for (const char* language : {"en", "ru"}) {
        SetLanguage(language);
        banners.BannerNumber = 0;
        banners.SelectBanner(3);
        const int plays = audio.PlayCount();
        money.StandartGacha = 99;  // a rotation leaves the wallet display alone

        banners.RefreshBanners();

        EXPECT_EQ(banners.BannerNumber, 1) << language;
        EXPECT_EQ(banners.ButtonNumber, 3) << language;
        EXPECT_EQ(BigPicture(), std::string("standard_") + language);
        EXPECT_EQ(Button(0), "set1_kind0_off") << language;
        EXPECT_EQ(Button(1), "set1_kind1_off") << language;
        EXPECT_EQ(Button(2), "set1_kind2_off") << language;
        EXPECT_EQ(Button(3), "standard_on") << language;
        EXPECT_FALSE(timerObject.ActiveSelf()) << language;
        EXPECT_EQ(wishesLabel.text, "4") << language;
        EXPECT_EQ(audio.PlayCount(), plays) << language;
        money.StandartGacha = 4;
    }
}

TEST_F(BannersTest, RotationOnAnEventBannerShowsTheNewSetInTheLanguage) {
    SetLanguage("ru");
    banners.SelectBanner(2);
    banners.RefreshBanners();
    EXPECT_EQ(BigPicture(), "set1_kind2_ru");
    EXPECT_EQ(Button(2), "set1_kind2_on");
    EXPECT_EQ(Button(0), "set1_kind0_off");
    EXPECT_EQ(Button(3), "standard_off");
}

TEST_F(BannersTest, SelectingAKindOutsideZeroToThreeChangesNothing) {
    banners.SelectBanner(2);
    for (int kind : {-1, 4}) {
        EXPECT_THROW(banners.SelectBanner(kind), std::invalid_argument) << kind;
        EXPECT_EQ(banners.ButtonNumber, 2);
        EXPECT_EQ(BigPicture(), "set0_kind2_en");
    }
}

TEST_F(BannersTest, ConsoleRefusesABannerSetOrKindOutsideTheTables) {
    Automation console;
    banners.Register(console);
    EXPECT_THROW(console.Set("Banners.BannerNumber", 3), AutomationError);
    EXPECT_THROW(console.Set("Banners.BannerNumber", -1), AutomationError);
    EXPECT_THROW(console.Set("Banners.ButtonNumber", 4), AutomationError);
    EXPECT_THROW(console.Set("Banners.ButtonNumber", "2"), AutomationError);
    console.Set("Banners.BannerNumber", 2);
    EXPECT_EQ(banners.BannerNumber, 2);
    console.Call("Banners.SelectBanner", {"3"});
    EXPECT_EQ(banners.ButtonNumber, 3);
    EXPECT_THROW(console.Call("Banners.SelectBanner", {"x"}), AutomationError);
}

}  // namespace
}  // namespace wd
