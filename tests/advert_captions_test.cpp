// The advert overlay speaks the player's language, like every other screen.
#include <string>

#include <gtest/gtest.h>

#include "app/advert_captions.h"
#include "platform/engine.h"
#include "test_support.h"

namespace wd {
namespace {

// Checks that the words and picture of an advert on screen come out in the language saved in the
// store. The helper builds a rewarded video that carries its own title and picture, and the tests
// hand it to CaptionsFor with an AdvertWords object they keep between calls. Because that object
// is reused, a change of language has to be noticed inside CaptionsFor.
AdvertOnScreen Video(std::size_t number, double secondsLeft) {
    AdvertOnScreen advert;
    advert.kind = AdKind::RewardedVideo;
    advert.advert = {"Title from the setting", "banners/set0_kind0_en"};
    advert.number = number;
    advert.secondsLeft = secondsLeft;
    return advert;
}

TEST(AdvertCaptions, TheOverlayFollowsTheChosenLanguage) {
    struct Case {
        const char* language;
        const char* title;
        const char* label;
        const char* countdown;
        const char* picture;
    };
    const Case cases[] = {
        {"en", "Ten wishes, ten reveals: try your luck tonight", "Advert - watch to the end for the bonus",
         "Bonus in 5 s", "banners/set0_kind0_en"},
        {"ru", "Десять желаний, десять открытий: испытайте удачу сегодня",
         "Реклама: досмотрите до конца, чтобы получить бонус", "Бонус через 5 с", "banners/set0_kind0_ru"},
    };
    test_support::GameFixture fixture;
    AdvertWords words;  // read again when the language changes
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        fixture.store.SetString("SelectedLanguage_", c.language);
        // The 4.2 seconds left must read as 5 in both languages, so a started second counts whole.
        // The advert itself names the picture ending in _en, yet the Russian case expects _ru.
        const AdvertCaptions captions = CaptionsFor(fixture.engine(), Video(1, 4.2), words);
        EXPECT_EQ(captions.title, c.title);
        EXPECT_EQ(captions.label, c.label);
        EXPECT_EQ(captions.countdown, c.countdown);
        EXPECT_EQ(captions.picture, c.picture);
    }
}

TEST(AdvertCaptions, TheEndOfAVideoAndAnInterstitialAndAnAdvertWithoutWords) {
    test_support::GameFixture fixture;
    fixture.store.SetString("SelectedLanguage_", "ru");
    AdvertWords words;
    // At 0.0 seconds the countdown gives way to the words that the bonus has been received.
    EXPECT_EQ(CaptionsFor(fixture.engine(), Video(0, 0.0), words).countdown, "Бонус получен");

    // An interstitial shows no countdown even with 2.5 seconds left, and its label makes no
    // mention of a bonus.
    AdvertOnScreen interstitial = Video(2, 2.5);
    interstitial.kind = AdKind::Interstitial;
    const AdvertCaptions shown = CaptionsFor(fixture.engine(), interstitial, words);
    EXPECT_EQ(shown.label, "Реклама");
    EXPECT_EQ(shown.countdown, "");

    // An advert the language files do not name keeps the setting's title.
    EXPECT_EQ(CaptionsFor(fixture.engine(), Video(7, 3.0), words).title, "Title from the setting");
}

}  // namespace
}  // namespace wd
