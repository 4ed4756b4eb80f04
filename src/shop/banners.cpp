#include "shop/banners.h"

#include "save/save_manager.h"

#include <stdexcept>

#include "menu/button_controller.h"
#include "platform/engine.h"
#include "shop/shop_wish.h"
#include "wish/my_money.h"

namespace wd {

namespace {

constexpr const char* kLanguageKey = store_keys::kSelectedLanguage;
constexpr int kEventKinds = 3;  // kinds 0 to 2 have pictures in every banner set

void SetPicture(Image* image, const Picture* picture) {
    if (image != nullptr) image->picture = picture;
}

// The picture of event banner kind `kind` in one of a set's arrays, or null.
const Picture* KindPicture(const std::vector<const Picture*>& pictures, int kind) {
    if (kind < 0 || kind >= static_cast<int>(pictures.size())) return nullptr;
    return pictures[static_cast<std::size_t>(kind)];
}

// "3:29", "2:05", "0:00".
std::string CountdownLabel(int minute, int seconds) {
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
    if (!value.is_number_integer() || value.get<long long>() < min || value.get<long long>() > max) {
        throw AutomationError("field \"" + field + "\" takes an integer from " + std::to_string(min) +
                              " to " + std::to_string(max) + ", not " + value.dump());
    }
    return value.get<int>();
}

}  // namespace

Banners::Banners(Engine& engine) : engine_(&engine) {}

std::string Banners::Language() const {
    return engine_ != nullptr ? engine_->Store().GetString(kLanguageKey, "en") : "en";
}

const Banners::CurrentBanner* Banners::SetRecord() const {
    if (BannerNumber < 0 || BannerNumber >= static_cast<int>(currentBanners.size())) return nullptr;
    return &currentBanners[static_cast<std::size_t>(BannerNumber)];
}

void Banners::SetButton(int kind, const Picture* picture) {
    if (kind < 0 || kind >= static_cast<int>(ButtonBanner.size())) return;
    SetPicture(ButtonBanner[static_cast<std::size_t>(kind)], picture);
}

void Banners::SetBigPicture(const Picture* picture) {
    if (Banner != nullptr) SetPicture(Banner->GetImage(), picture);
}

void Banners::Start() {
    if (engine_ != nullptr) engine_->Tasks().Start(this, Timer());
    SelectBanner(0);
}

void Banners::SelectBanner(int a) {
    if (a < 0 || a > kStandardBanner) {
        throw std::invalid_argument("Banners.SelectBanner: banner kind " + std::to_string(a) +
                                    " is not 0 to 3");
    }
    ButtonNumber = a;
    if (Banner != nullptr && Banner->GetAnimation() != nullptr) {
        Banner->GetAnimation()->Play("BannerAnimation");
    }
    if (buttonController != nullptr && buttonController->Sound != nullptr &&
        !buttonController->Click.empty()) {
        buttonController->Sound->PlayOneShot(buttonController->Click[0]);
    }
    if (myMoney != nullptr) myMoney->UpdateInfo();

    const bool standard = a == kStandardBanner;
    if (TimerText != nullptr) TimerText->SetActive(!standard);
    if (myMoney != nullptr) {
        const int held = standard ? myMoney->StandartGacha : myMoney->EventGacha;
        if (myMoney->Wishes != nullptr) myMoney->Wishes->text = std::to_string(held);
        if (shopWish != nullptr) {
            SetPicture(myMoney->wishImage, standard ? shopWish->StandartWish : shopWish->EventWish);
        }
    }
    if (shopWish != nullptr) {
        SetPicture(WishShopImage, standard ? shopWish->StandartWish : shopWish->EventWish);
    }

    const CurrentBanner* set = SetRecord();
    const std::string language = Language();
    if (standard) {
        if (set != nullptr) {
            for (int i = 0; i < kEventKinds; ++i) SetButton(i, KindPicture(set->ButtonBannerNotActive, i));
        }
        SetButton(kStandardBanner, ButtonActive);
        if (language == "en") {
            SetBigPicture(En);
        } else if (language == "ru") {
            SetBigPicture(Ru);
        }
        return;
    }
    SetButton(kStandardBanner, ButtonNotActive);
    if (set == nullptr) return;
    for (int i = 0; i < kEventKinds; ++i) {
        SetButton(i, i == a ? KindPicture(set->ButtonBannerActive, a)
                            : KindPicture(set->ButtonBannerNotActive, i));
    }
    if (language == "en") {
        SetBigPicture(KindPicture(set->Eng, a));
    } else if (language == "ru") {
        SetBigPicture(KindPicture(set->Ru, a));
    }
}

void Banners::ButtonController(const std::string& type) {
    if (engine_ == nullptr) return;
    if (type == "StopTimer") {
        engine_->Tasks().StopAll(this);
    } else if (type == "StartTimer") {
        engine_->Tasks().Start(this, Timer());
    }
}

void Banners::RefreshBanners() {
    const int sets = static_cast<int>(currentBanners.size());
    BannerNumber = BannerNumber < sets - 1 ? BannerNumber + 1 : 0;

    const CurrentBanner* set = SetRecord();
    if (set != nullptr) {
        for (int i = 0; i < kEventKinds; ++i) SetButton(i, KindPicture(set->ButtonBannerNotActive, i));
    }
    SetButton(kStandardBanner, ButtonNotActive);

    const bool english = Language() == "en";
    if (ButtonNumber == kStandardBanner) {
        SetButton(kStandardBanner, ButtonActive);
        SetBigPicture(english ? En : Ru);
    } else if (set != nullptr) {
        SetButton(ButtonNumber, KindPicture(set->ButtonBannerActive, ButtonNumber));
        SetBigPicture(KindPicture(english ? set->Eng : set->Ru, ButtonNumber));
    }
}

Task Banners::Timer() {
    co_await Wait(1.0);
    --TimerInt;
    if (TimerInt < 0) {
        // The label keeps its last reading (0:00) through the rotating tick.
        RefreshBanners();
        TimerInt = kSetSeconds;
    } else {
        Minute = TimerInt / 60;
        Seconds = TimerInt % 60;
        DopTimerInt = Seconds;
        if (TimerText != nullptr && TimerText->GetText() != nullptr) {
            TimerText->GetText()->text = CountdownLabel(Minute, Seconds);
        }
    }
    if (engine_ != nullptr) engine_->Tasks().Start(this, Timer());
}

void Banners::Register(Automation& console) {
    const std::string name = "Banners";
    console.Field(
        name, "ButtonNumber", [this] { return Json(ButtonNumber); },
        [this](const Json& value) {
            ButtonNumber = RangedInt(value, "Banners.ButtonNumber", 0, kStandardBanner);
        });
    console.Field(
        name, "BannerNumber", [this] { return Json(BannerNumber); },
        [this](const Json& value) {
            BannerNumber = RangedInt(value, "Banners.BannerNumber", 0,
                                     static_cast<int>(currentBanners.size()) - 1);
        });
    console.IntField(name, "TimerInt", TimerInt);
    console.IntField(name, "Minute", Minute);
    console.IntField(name, "Seconds", Seconds);
    console.IntField(name, "DopTimerInt", DopTimerInt);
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
    console.Op(name, "SelectBanner", [this](const std::vector<std::string>& args) {
        SelectBanner(Automation::IntArg(args, 0, "Banners.SelectBanner"));
    });
    console.Op(name, "ButtonController", [this](const std::vector<std::string>& args) {
        ButtonController(args.empty() ? std::string() : args[0]);
    });
    console.Op(name, "RefreshBanners", [this](const std::vector<std::string>&) { RefreshBanners(); });
}

}  // namespace wd
