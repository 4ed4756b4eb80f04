// The banner selection and the banner rotation.
//
// The main screen offers four banners: two character event banners, the
// weapon banner and the standard banner. Banners keeps which one is selected
// (ButtonNumber) and which banner set is current (BannerNumber), draws the big
// banner picture and the four banner buttons, and counts down to the next
// banner set: a chain of one-second ticks that moves the rotation on whenever
// TimerInt runs out.
#pragma once

#include <string>
#include <vector>

#include "platform/media.h"
#include "platform/object.h"
#include "platform/tasks.h"
#include "platform/widgets.h"

namespace wd {

class Automation;
class ButtonController;
class Engine;
class MyMoney;
class ShopWish;

class Banners {
public:
    // One banner set: the pictures of the three event banners (kinds 0, 1
    // and 2) of one period of the rotation. Each list holds one picture per
    // event kind, in kind order (the scene refuses a set that does not).
    struct CurrentBanner {
        std::string NameBanner1;  // names of the set's banners; nothing reads them
        std::string NameBanner2;
        std::string NameBanner3;
        std::vector<const Picture*> Ru;                     // big pictures, Russian
        std::vector<const Picture*> Eng;                    // big pictures, English
        std::vector<const Picture*> ButtonBannerActive;     // buttons when selected
        std::vector<const Picture*> ButtonBannerNotActive;  // buttons when not selected
    };

    // Seconds a banner set stays before the next one comes.
    static constexpr int kSetSeconds = 210;

    explicit Banners(Engine& engine);

    // The selected banner kind (wish/banner_kind.h).
    int ButtonNumber = 0;
    // The current banner set: index into currentBanners and into the wish's
    // event banner tables.
    int BannerNumber = 0;
    int TimerInt = kSetSeconds;  // seconds left until the next banner set
    int Minute = 0;              // the countdown as last shown
    int Seconds = 0;
    int DopTimerInt = 0;  // the seconds part again

    // The countdown label: an object with a text widget, hidden while the
    // standard banner is selected.
    Object* TimerText = nullptr;
    // The big banner picture: an object with an image widget and an
    // animation player holding the clip "BannerAnimation".
    Object* Banner = nullptr;
    Image* WishShopImage = nullptr;    // the wish picture of the wish shop
    std::vector<Image*> ButtonBanner;  // the four banner buttons, index = banner kind

    const Picture* Ru = nullptr;  // the standard banner's big picture, Russian
    const Picture* En = nullptr;  // and English
    const Picture* ButtonActive = nullptr;     // the standard banner's button, selected
    const Picture* ButtonNotActive = nullptr;  // and not selected

    std::vector<CurrentBanner> currentBanners;  // one record per banner set

    // Linked by the scene (scene/links.cpp).
    MyMoney* myMoney = nullptr;                        // redrawn with the selection
    ShopWish* shopWish = nullptr;                      // its two wish pictures
    wd::ButtonController* buttonController = nullptr;  // its Sound and the banner sound

    // Scene start: the first countdown tick, then the first event banner.
    void Start();

    // Selects banner kind `a` (0 to 3) and redraws the banner, the buttons
    // and the wallet. Throws std::invalid_argument for any other kind.
    void SelectBanner(int a);
    // "StopTimer" halts the countdown (TimerInt is kept); "StartTimer" starts
    // one new chain of ticks. Anything else does nothing.
    void ButtonController(const std::string& type);
    // Moves the rotation on to the next banner set and redraws it; no sound,
    // the selection and the wallet stay.
    void RefreshBanners();
    // One countdown tick.
    Task Timer();

    // Fields ButtonNumber, BannerNumber (both checked against the tables when
    // set), TimerInt, Minute, Seconds, DopTimerInt, currentBanners
    // (read-only), the references; operations SelectBanner, ButtonController,
    // RefreshBanners.
    void Register(Automation& console);

private:
    // Writes the countdown label and the fields it is read from.
    void ShowCountdown(int seconds);
    // The stored language code; "en" until the player picks one.
    std::string Language() const;
    // The current set's record. BannerNumber is kept inside the table by
    // the console, the saved state and the rotation; a set outside it throws
    // std::out_of_range.
    const CurrentBanner& SetRecord() const;
    // The buttons of the three event kinds as not selected, from `set`.
    void ShowEventButtonsOff(const CurrentBanner& set);
    void SetBigPicture(const Picture* picture);

    Engine& engine_;
};

}  // namespace wd
