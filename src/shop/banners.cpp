/*
 * Draws the selected banner and moves the banner sets on with a countdown. SelectBanner handles a
 * player's choice and RefreshBanners a change of set; both draw from the shared ButtonNumber and
 * BannerNumber. Timer is a chain of one-second tasks that counts TimerInt down and calls
 * RefreshBanners when it runs out. The widgets, pictures, set records and links must all be in
 * place before Start, which dereferences them at once.
 */
#include "shop/banners.h"

#include <algorithm>
#include <stdexcept>

#include "menu/button_controller.h"
#include "menu/menu_slots.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/widget_steps.h"
#include "save/save_manager.h"
#include "shop/shop_wish.h"
#include "wish/banner_kind.h"
#include "wish/my_money.h"

namespace wd {

namespace {

constexpr const char* kLanguageKey = store_keys::kSelectedLanguage;
constexpr const char* kBannerClip = "BannerAnimation";

// The picture of event banner kind `kind` in one of a set's lists.
const Picture* KindPicture(const std::vector<const Picture*>& pictures, int kind) {
    // The list index is the banner kind itself. at() throws std::out_of_range for a kind the list
    // does not hold, which includes the standard banner.
    return pictures.at(static_cast<std::size_t>(kind));
}

// "3:29", "2:05", "0:00".
std::string CountdownLabel(int minute, int seconds) {
    // Only the seconds are padded: 2 and 5 give "2:05", while 3 and 29 give "3:29".
    return std::to_string(minute) + (seconds <= 9 ? ":0" : ":") + std::to_string(seconds);
}

Json PictureList(const std::vector<const Picture*>& pictures) {
    Json list = Json::array();
    for (const Picture* picture : pictures) {
        list.push_back(Automation::PictureName(picture));
    }
    return list;
}

// A value set from the console that must be a whole number from `min` to `max`.
int RangedInt(const Json& value, const std::string& field, int min, int max) {
    // The type test comes first, so get is never called on a string or an object. The range is
    // compared as long long because a value such as 4294967296 would not survive narrowing to int;
    // after the test the conversion below loses nothing.
    if (!value.is_number_integer() || value.get<long long>() < min || value.get<long long>() > max) {
        throw AutomationError("field \"" + field + "\" takes an integer from " + std::to_string(min) +
                              " to " + std::to_string(max) + ", not " + value.dump());
    }
    return value.get<int>();
}

}  // namespace

Banners::Banners(Engine& engine) : engine_(engine) {}

// Read from the store on each call, so a changed language shows at the next redraw without Banners
// being told.
std::string Banners::Language() const { return engine_.Store().GetString(kLanguageKey, "en"); }

const Banners::CurrentBanner& Banners::SetRecord() const {
    return currentBanners.at(static_cast<std::size_t>(BannerNumber));
}

// Leaves the standard button alone; callers set that one themselves.
void Banners::ShowEventButtonsOff(const CurrentBanner& set) {
    for (int kind = 0; kind < kEventBannerKinds; ++kind) {
        ButtonBanner[static_cast<std::size_t>(kind)]->picture = KindPicture(set.ButtonBannerNotActive, kind);
    }
}

void Banners::SetBigPicture(const Picture* picture) { SetPicture(*Banner, picture); }

void Banners::Start() {
    // From the first frame the label reads what the ticks will write for
    // the second now running (3:29 for a full set), never the scene's own
    // text: a set always reads from 3:29 down.
    ShowCountdown(std::max(TimerInt - 1, 0));
    // Timer waits a second before it changes anything, so the selection below is drawn ahead of
    // the first tick's effect.
    engine_.Tasks().Start(this, Timer());
    SelectBanner(kFirstCharacterBanner);
}

// 209 seconds give Minute 3 and Seconds 29, so the label reads 3:29. TimerInt is not touched,
// which lets Start show a reading one below it.
void Banners::ShowCountdown(int seconds) {
    Minute = seconds / 60;
    Seconds = seconds % 60;
    DopTimerInt = Seconds;
    SetText(*TimerText, CountdownLabel(Minute, Seconds));
}

void Banners::SelectBanner(int a) {
    // Checked before anything changes, so a refused kind leaves the selection and the screen as
    // they were.
    if (!IsBannerKind(a)) {
        throw std::invalid_argument("Banners.SelectBanner: banner kind " + std::to_string(a) +
                                    " is not 0 to 3");
    }
    // Fetched before ButtonNumber is set: if BannerNumber is out of range, this throws while the
    // old selection still stands.
    const CurrentBanner& set = SetRecord();
    ButtonNumber = a;
    PlayClip(*Banner, kBannerClip);
    buttonController->Sound->PlayOneShot(buttonController->Click[menu::kBannerChosenSound]);
    // The refresh comes before the wish count and icon are set below, so the values for the new
    // selection are the ones that remain.
    myMoney->UpdateInfo();

    const bool standard = a == kStandardBanner;
    // The countdown is the event banners' only.
    TimerText->SetActive(!standard);
    const bool standardWishes = SpendsStandardWishes(a);
    myMoney->Wishes->text = std::to_string(standardWishes ? myMoney->StandartGacha : myMoney->EventGacha);
    const Picture* wish = standardWishes ? shopWish->StandartWish : shopWish->EventWish;
    myMoney->wishImage->picture = wish;
    WishShopImage->picture = wish;

    // A language other than these two keeps the big picture as it is.
    const std::string language = Language();
    Image& standardButton = *ButtonBanner[kStandardBanner];
    if (standard) {
        ShowEventButtonsOff(set);
        standardButton.picture = ButtonActive;
        if (language == "en") {
            SetBigPicture(En);
        } else if (language == "ru") {
            SetBigPicture(Ru);
        }
        // The standard banner must stop here: the set's lists hold only the event kinds, and
        // looking up its kind in them would throw.
        return;
    }
    standardButton.picture = ButtonNotActive;
    // All event buttons go off first and the chosen one is then switched on. In the other order
    // the chosen button would be switched off again.
    ShowEventButtonsOff(set);
    ButtonBanner[static_cast<std::size_t>(a)]->picture = KindPicture(set.ButtonBannerActive, a);
    if (language == "en") {
        SetBigPicture(KindPicture(set.Eng, a));
    } else if (language == "ru") {
        SetBigPicture(KindPicture(set.Ru, a));
    }
}

// Stopping ends the tasks owned by this object, the pending tick among them. TimerInt keeps its
// value, so a later start continues from the same second after a fresh one-second wait.
void Banners::ButtonController(const std::string& type) {
    if (type == "StopTimer") {
        engine_.Tasks().StopAll(this);
    } else if (type == "StartTimer") {
        engine_.Tasks().Start(this, Timer());
    }
}

void Banners::RefreshBanners() {
    const int sets = static_cast<int>(currentBanners.size());
    // With three sets the index runs 0, 1, 2, 0; with one set it stays 0. The size is made signed
    // above so that an empty table compares against -1 rather than a huge unsigned number; the
    // index then becomes 0 and SetRecord throws.
    BannerNumber = BannerNumber < sets - 1 ? BannerNumber + 1 : 0;

    const CurrentBanner& set = SetRecord();
    ShowEventButtonsOff(set);
    Image& standardButton = *ButtonBanner[kStandardBanner];
    standardButton.picture = ButtonNotActive;

    // Unlike the selection, the rotation shows Russian for any language
    // but English.
    const bool english = Language() == "en";
    // The standard banner's pictures belong to Banners and not to a set, so a new set changes only
    // the event buttons' pictures around it.
    if (ButtonNumber == kStandardBanner) {
        standardButton.picture = ButtonActive;
        SetBigPicture(english ? En : Ru);
    } else {
        ButtonBanner.at(static_cast<std::size_t>(ButtonNumber))->picture =
            KindPicture(set.ButtonBannerActive, ButtonNumber);
        SetBigPicture(KindPicture(english ? set.Eng : set.Ru, ButtonNumber));
    }
}

// With TimerInt at 1, a tick brings it to 0 and shows 0:00. The next reaches -1, changes the set
// and puts TimerInt back to 210, and the one after that shows 3:29.
Task Banners::Timer() {
    co_await Wait(1.0);
    --TimerInt;
    if (TimerInt < 0) {
        // The label keeps its last reading (0:00) through the rotating tick.
        RefreshBanners();
        TimerInt = kSetSeconds;
    } else {
        ShowCountdown(TimerInt);
    }
    // Each tick ends by starting its successor under the same owner, which is what lets
    // StopAll(this) break the chain.
    engine_.Tasks().Start(this, &Banners::Timer);
}

void Banners::Register(Automation& console) {
    const std::string name = "Banners";
    // The setters for ButtonNumber and BannerNumber store the number without redrawing; the screen
    // follows at the next SelectBanner or RefreshBanners. The callbacks capture this, so the
    // object must outlive their use by the console.
    console.Field(
        name, "ButtonNumber", [this] { return Json(ButtonNumber); },
        [this](const Json& value) {
            ButtonNumber = RangedInt(value, "Banners.ButtonNumber", 0, kBannerKinds - 1);
        });
    console.Field(
        name, "BannerNumber", [this] { return Json(BannerNumber); },
        [this](const Json& value) {
            // The upper bound is worked out when the value is set, so it follows the table's size
            // at that moment and not at registration.
            BannerNumber = RangedInt(value, "Banners.BannerNumber", 0,
                                     static_cast<int>(currentBanners.size()) - 1);
        });
    console.IntField(name, "TimerInt", TimerInt);
    console.IntField(name, "Minute", Minute);
    console.IntField(name, "Seconds", Seconds);
    console.IntField(name, "DopTimerInt", DopTimerInt);
    // No setter is passed, which makes the field read-only.
    console.Field(name, "currentBanners", [this] {
        Json list = Json::array();
        for (const CurrentBanner& set : currentBanners) {
            list.push_back({{"NameBanner1", set.NameBanner1},
                            {"NameBanner2", set.NameBanner2},
                            {"NameBanner3", set.NameBanner3},
                            {"Ru", PictureList(set.Ru)},
                            {"Eng", PictureList(set.Eng)},
                            {"ButtonBannerActive", PictureList(set.ButtonBannerActive)},
                            {"ButtonBannerNotActive", PictureList(set.ButtonBannerNotActive)}});
        }
        return list;
    });
    console.Reference(name, "myMoney", myMoney, "MyMoney");
    console.Reference(name, "shopWish", shopWish, "ShopWish");
    console.Reference(name, "buttonController", buttonController, "ButtonController");
    console.Op(name, "SelectBanner", [this](const std::vector<std::string>& args) {
        SelectBanner(Automation::IntArg(args, 0, "Banners.SelectBanner"));
    });
    console.Op(name, "ButtonController", [this](const std::vector<std::string>& args) {
        // A call without arguments becomes an empty word, which ButtonController ignores.
        ButtonController(args.empty() ? std::string() : args[0]);
    });
    console.Op(name, "RefreshBanners", [this](const std::vector<std::string>&) { RefreshBanners(); });
}

}  // namespace wd
