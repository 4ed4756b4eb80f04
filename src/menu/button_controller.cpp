#include "menu/button_controller.h"

#include <cmath>
#include <stdexcept>

#include "ads/init_ad.h"
#include "platform/engine.h"
#include "reveal/characters_splash.h"
#include "shop/banners.h"
#include "wish/my_money.h"
#include "wish/wish.h"

namespace wd {

namespace {

constexpr std::size_t kIdleVideo = 0;
constexpr std::size_t kMainScreen = 0;
constexpr std::size_t kWishScreen = 1;
constexpr std::size_t kDisclaimer = 8;
constexpr std::size_t kWishSound = 7;

void SetShown(Object* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void SetButtonEnabled(Object* object, bool enabled) {
    if (object != nullptr && object->GetButton() != nullptr) object->GetButton()->interactable = enabled;
}

void PlayAnimation(Object* object, const char* clip) {
    if (object != nullptr && object->GetAnimation() != nullptr) object->GetAnimation()->Play(clip);
}

void UseTexture(VideoPlayer* player) {
    if (player != nullptr) player->renderTarget = RenderTarget::Texture;
}

}  // namespace

ButtonController::ButtonController(Engine& engine) : engine_(&engine) {}

void ButtonController::StartTimer(const std::string& type, float time) {
    if (engine_ != nullptr) engine_->Tasks().Start(this, Timer(type, time));
}

void ButtonController::StopTimers(const void* owner) {
    if (engine_ != nullptr) engine_->Tasks().StopAll(owner);
}

Object* ButtonController::MenuPanel(std::size_t index) const {
    return index < Menu.size() ? Menu[index] : nullptr;
}

Object* ButtonController::Screen(std::size_t index) const {
    return index < CanvasMenu.size() ? CanvasMenu[index] : nullptr;
}

void ButtonController::PlayClick(std::size_t index) {
    if (Sound != nullptr && index < Click.size()) Sound->PlayOneShot(Click[index]);
}

void ButtonController::HideStarVideos() {
    UseTexture(ThreeStar);
    UseTexture(FourStar);
    UseTexture(FiveStar);
}

void ButtonController::Start() {
    if (engine_ != nullptr && engine_->Store().HasKey("Rated")) SetShown(ReviewGameButton, false);
    if (VideoBackGround != nullptr && kIdleVideo < Video.size()) {
        VideoBackGround->clip = Video[kIdleVideo];
        VideoBackGround->Play();
    }
    for (VideoPlayer* star : {ThreeStar, FourStar, FiveStar}) {
        if (star != nullptr) star->Prepare();
    }
    Object* disclaimer = MenuPanel(kDisclaimer);
    SetShown(disclaimer, true);
    PlayAnimation(disclaimer, "TibboPanelClose");
    StartTimer("Tibbo", kDisclaimerSeconds);
}

void ButtonController::ButtonClick(const std::string& type) {
    ++ClickCount;
    const bool wishCommand = type == "1" || type == "10" || type == "Skip";
    if (!wishCommand && ClickCount >= kClicksPerAdvert) {
        if (AdController != nullptr) AdController->InterstitialShow();
        ClickCount = 0;
    }

    // The commands in the order they are compared. The panels, links and
    // settings come later, in these places: the characters panel and the
    // advertising bonus before "CloseDisclaimer"; the weapons panel and the
    // language choice between it and the wish commands; after "CloseWish"
    // the wish shop, the history, the settings, the acknowledgements, the
    // outside links, clearing the progress and the way into the kitchen.
    if (type == "CloseDisclaimer") {
        if (Go) SetShown(MenuPanel(kDisclaimer), false);
    } else if (type == "Skip") {
        SkipCommand();
    } else if (type == "1") {
        WishCommand(1);
    } else if (type == "10") {
        WishCommand(10);
    } else if (type == "CloseWish") {
        CloseWish();
    }
}

void ButtonController::WishCommand(int count) {
    if (myMoney == nullptr || banners == nullptr || wish == nullptr) return;
    int& held = banners->ButtonNumber == Banners::kStandardBanner ? myMoney->StandartGacha
                                                                  : myMoney->EventGacha;
    if (held >= count) {
        held -= count;
        const int before = wish->Wishes;
        wish->Wishes = count;
        try {
            wish->BeforeWish();
        } catch (...) {
            // Tables that cannot be rolled: the wishes go back to the wallet.
            held += count;
            wish->Wishes = before;
            myMoney->UpdateInfo();
            throw;
        }
        wish->WishButton();
        Wish();
        StartTimer("Wish", kFallingStarSeconds);
        SetShown(Skip, true);
        PlayClick(kWishSound);
    }
    myMoney->UpdateInfo();
}

void ButtonController::Wish() {
    SetShown(Screen(kMainScreen), false);
    if (VideoBackGround != nullptr) VideoBackGround->isLooping = false;
}

void ButtonController::SkipCommand() {
    if (wish == nullptr) return;
    CharactersSplash* reveal = charactersSplash;
    if (wish->MoreWish) {
        if (VideoBackGround != nullptr) VideoBackGround->Stop();
        SetShown(Screen(kWishScreen), true);
        if (reveal != nullptr) {
            // Straight to the summary cards, their close button usable at once.
            reveal->CardsRefresh();
            SetShown(reveal->Cards, true);
            PlayAnimation(reveal->AnimationCards, "CardsAnim");
            SetShown(reveal->CloseButton, true);
            StopTimers(reveal);
            SetButtonEnabled(reveal->CloseButton, true);
            SetShown(reveal->BackGround, true);
            SetShown(reveal->ObjectSplash, false);
            SetButtonEnabled(reveal->TriggerZone, false);
        }
    } else if (wish->OneWish) {
        if (VideoBackGround != nullptr) VideoBackGround->Stop();
        SetShown(Screen(kWishScreen), true);
        if (reveal != nullptr) reveal->NextSplash();
    } else {
        return;
    }
    SetShown(Skip, false);
    // Cancels the pending reveal step (and any other step still waiting).
    StopTimers(this);
}

void ButtonController::CloseWish() {
    UseTexture(FiveStar);
    UseTexture(FourStar);
    UseTexture(ThreeStar);
    SetShown(Screen(kWishScreen), false);
    SetShown(Screen(kMainScreen), true);
    if (VideoBackGround != nullptr) {
        VideoBackGround->cameraAlpha = 1.0f;
        if (kIdleVideo < Video.size()) VideoBackGround->clip = Video[kIdleVideo];
        VideoBackGround->isLooping = true;
        VideoBackGround->Play();
    }
}

Task ButtonController::Timer(std::string type, float time) {
    HideStarVideos();
    co_await Wait(time);
    if (type == "CharactersOpen") {
        SetShown(MenuPanel(0), false);
    } else if (type == "CharacterClose") {
        SetShown(MenuPanel(1), false);
    } else if (type == "WeaponsClose") {
        SetShown(MenuPanel(2), false);
    } else if (type == "Wish") {
        if (VideoBackGround != nullptr) {
            VideoBackGround->Stop();
            VideoBackGround->cameraAlpha = 0.0f;
        }
        SetShown(Screen(kWishScreen), true);
        if (charactersSplash != nullptr) charactersSplash->NextSplash();
    } else if (type == "Tibbo") {
        SetShown(ClickForSkip, true);
        PlayAnimation(MenuPanel(kDisclaimer), "TextSkipAnimation");
        Go = true;
    } else if (type == "SettingsStop") {
        SetButtonEnabled(SettingsButton, true);
    } else if (type == "AdConfirm") {
        SetButtonEnabled(AdTriggerZone, true);
        SetButtonEnabled(ADBonusButton, true);
    }
}

void ButtonController::Register(Automation& console) {
    const std::string name = "ButtonController";
    console.Field(name, "ClickCount", [this] { return Json(ClickCount); });
    console.Field(name, "RewAdClick", [this] { return Json(RewAdClick); });
    console.Field(name, "Go", [this] { return Json(Go); });
    console.Op(name, "ButtonClick", [this](const std::vector<std::string>& args) {
        ButtonClick(args.empty() ? std::string() : args[0]);
    });
    console.Op(name, "Wish", [this](const std::vector<std::string>&) { Wish(); });
    console.Op(name, "Timer", [this](const std::vector<std::string>& args) {
        if (args.size() != 2) {
            throw AutomationError("ButtonController.Timer: expected a step and seconds, e.g. \"Wish 6.8\"");
        }
        float seconds = 0.0f;
        try {
            std::size_t used = 0;
            seconds = std::stof(args[1], &used);
            if (used != args[1].size() || !std::isfinite(seconds)) throw std::invalid_argument(args[1]);
        } catch (const std::exception&) {
            throw AutomationError("ButtonController.Timer: argument 2 is \"" + args[1] +
                                  "\", not a number of seconds");
        }
        StartTimer(args[0], seconds);
    });
}

}  // namespace wd
