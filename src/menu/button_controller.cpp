#include "menu/button_controller.h"

#include <cmath>
#include <stdexcept>

#include "ads/init_ad.h"
#include "platform/engine.h"
#include "records/history.h"
#include "reveal/characters_splash.h"
#include "save/save_manager.h"
#include "shop/banners.h"
#include "shop/shop_wish.h"
#include "wish/my_money.h"
#include "wish/wish.h"

namespace wd {

namespace {

constexpr std::size_t kIdleVideo = 0;
constexpr std::size_t kMainScreen = 0;
constexpr std::size_t kWishScreen = 1;

// Panels by their place in Menu.
constexpr std::size_t kMainContent = 0;
constexpr std::size_t kCharactersPanel = 1;
constexpr std::size_t kWeaponsPanel = 2;
constexpr std::size_t kShopPanel = 3;
constexpr std::size_t kHistoryPanel = 4;
constexpr std::size_t kSettingsPanel = 5;
constexpr std::size_t kThanksPanel = 6;
constexpr std::size_t kClearProgressPanel = 7;
constexpr std::size_t kDisclaimer = 8;

constexpr std::size_t kOpenSound = 2;   // in Click
constexpr std::size_t kWishSound = 7;   // in Click
constexpr std::size_t kCloseSound = 1;  // in Close

constexpr const char* kRatedKey = store_keys::kRated;
constexpr const char* kRateLink = "RateApp";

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

void ButtonController::PlayClose(std::size_t index) {
    if (Sound != nullptr && index < Close.size()) Sound->PlayOneShot(Close[index]);
}

void ButtonController::HideStarVideos() {
    UseTexture(ThreeStar);
    UseTexture(FourStar);
    UseTexture(FiveStar);
}

void ButtonController::Start() {
    if (engine_ != nullptr && engine_->Store().HasKey(kRatedKey)) SetShown(ReviewGameButton, false);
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

    // The commands in the order they are compared; the first equal one wins.
    if (type == "CharactersOpen") {
        OpenCharacters();
    } else if (type == "PlusAurelites") {
        AdvertBonus();
    } else if (type == "ClosePlusAurelites") {
        CloseAdvertBonus();
    } else if (type == "CharactersClose") {
        CloseCharacters();
    } else if (type == "CloseDisclaimer") {
        if (Go) SetShown(MenuPanel(kDisclaimer), false);
    } else if (type == "WeaponsOpen") {
        OpenWeapons();
    } else if (type == "LanguageChoose") {
        ChooseLanguage();
    } else if (type == "WeaponsClose") {
        CloseWeapons();
    } else if (type == "Skip") {
        SkipCommand();
    } else if (type == "1") {
        WishCommand(1);
    } else if (type == "10") {
        WishCommand(10);
    } else if (type == "CloseWish") {
        CloseWish();
    } else if (type == "OpenBuyWish") {
        OpenShop();
    } else if (type == "CloseBuyWish") {
        SetShown(MenuPanel(kShopPanel), false);
        PlayClose(kCloseSound);
    } else if (type == "OpenHistory") {
        OpenHistory();
    } else if (type == "CloseHistory") {
        CloseHistory();
    } else if (type == "SettingsOpen") {
        OpenPanel(kSettingsPanel);
    } else if (type == "SettingsClose") {
        ClosePanel(kSettingsPanel);
    } else if (type == "ThxOpen") {
        OpenPanel(kThanksPanel);
    } else if (type == "ThxClose") {
        ClosePanel(kThanksPanel);
    } else if (type == "ZarvelWiki" || type == "HoneyOmrik" || type == "Alphacoders" || type == "VK" ||
               type == kRateLink) {
        OpenLink(type);
    } else if (type == "ClearProgress") {
        ClearProgress();
    } else if (type == "OpenMenuClearProgress") {
        SetShown(MenuPanel(kClearProgressPanel), true);
    } else if (type == "AcceptClearProgress") {
        ButtonClick("ClearProgress");
        SetShown(MenuPanel(kClearProgressPanel), false);
    } else if (type == "DeclineClearProgress") {
        SetShown(MenuPanel(kClearProgressPanel), false);
    }
    // "CookPanelOpen" and "MyFoodPanelOpen", the way into the kitchen, come
    // last; the game has no kitchen to open yet, so they do nothing.
}

void ButtonController::OpenCharacters() {
    Object* characters = MenuPanel(kCharactersPanel);
    Object* weapons = MenuPanel(kWeaponsPanel);
    if (weapons != nullptr && weapons->ActiveSelf()) return;  // one collection panel at a time
    SetShown(characters, true);
    StartTimer("CharactersOpen", kPanelOpenSeconds);
    PlayAnimation(characters, "CharacterPanelOpen");
    PlayClick(kOpenSound);
}

void ButtonController::CloseCharacters() {
    SetShown(MenuPanel(kMainContent), true);
    PlayAnimation(MenuPanel(kCharactersPanel), "CharacterPanelClose");
    StartTimer("CharacterClose", kPanelCloseSeconds);
    PlayClose(kCloseSound);
}

void ButtonController::OpenWeapons() {
    Object* characters = MenuPanel(kCharactersPanel);
    Object* weapons = MenuPanel(kWeaponsPanel);
    if (characters != nullptr && characters->ActiveSelf()) return;
    PlayAnimation(weapons, "CharacterPanelOpen");
    SetShown(weapons, true);
    PlayClick(kOpenSound);
}

void ButtonController::CloseWeapons() {
    PlayAnimation(MenuPanel(kWeaponsPanel), "CharacterPanelClose");
    StartTimer("WeaponsClose", kPanelCloseSeconds);
    PlayClose(kCloseSound);
}

void ButtonController::AdvertBonus() {
    if (RewAdClick == 1) {
        // The second tap: the confirmation closes whatever the advert does.
        // The rewarded video and its bonus belong to the advertising
        // service, which offers none yet.
        RewAdClick = 0;
        if (ADBonusAnim != nullptr) ADBonusAnim->Play("CloseADConfirm");
    } else if (RewAdClick == 0) {
        RewAdClick = 1;
        if (ADBonusAnim != nullptr) ADBonusAnim->Play("ADConfirm");
    } else {
        return;
    }
    // Both tap areas rest for a second, so a quick double tap counts once.
    SetButtonEnabled(ADBonusButton, false);
    SetButtonEnabled(AdTriggerZone, false);
    StartTimer("AdConfirm", kAdButtonSeconds);
}

void ButtonController::CloseAdvertBonus() {
    if (RewAdClick != 1) return;
    RewAdClick = 0;
    if (ADBonusAnim != nullptr) ADBonusAnim->Play("CloseADConfirm");
}

void ButtonController::ChooseLanguage() {
    if (engine_ == nullptr || LanguageChoose == nullptr) return;
    engine_->Store().SetString(store_keys::kSelectedLanguage, LanguageChoose->Value() != 0 ? "ru" : "en");
    if (saveManager != nullptr) {
        saveManager->LoadTranslate();
        saveManager->BannersUpdate();
    }
}

void ButtonController::OpenShop() {
    SetShown(MenuPanel(kShopPanel), true);
    PlayClick(kOpenSound);
    if (shopWish != nullptr) shopWish->InfoUpgrade();
}

void ButtonController::OpenHistory() {
    SetShown(MenuPanel(kHistoryPanel), true);
    PlayClick(kOpenSound);
    if (history != nullptr) {
        history->PageNumber = 1;
        history->Page = 0;
        history->OpenHistory();
    }
    for (Object* part : WishMenuClosePanels) SetShown(part, false);
}

void ButtonController::CloseHistory() {
    SetShown(MenuPanel(kHistoryPanel), false);
    PlayClose(kCloseSound);
    for (Object* part : WishMenuClosePanels) SetShown(part, true);
}

void ButtonController::OpenPanel(std::size_t index) {
    SetShown(MenuPanel(index), true);
    PlayClick(kOpenSound);
}

void ButtonController::ClosePanel(std::size_t index) {
    SetShown(MenuPanel(index), false);
    PlayClose(kCloseSound);
}

void ButtonController::OpenLink(const std::string& command) {
    if (engine_ == nullptr) return;
    const auto link = Links.find(command);
    if (link == Links.end()) {
        engine_->Logger().Error("No address is set for the link \"" + command + "\"");
        return;
    }
    if (!engine_->Os().OpenUrl(link->second)) {
        engine_->Logger().Error("Could not open " + link->second);
    }
}

void ButtonController::ClearProgress() {
    if (saveManager != nullptr) saveManager->ClearProgress();
}

void ButtonController::ReviewGame(const std::string& type) {
    if (type == "OpenRate") {
        SetShown(ReviewGamePanel, true);
    } else if (type == "CloseRate") {
        SetShown(ReviewGamePanel, false);
    } else if (type == "Rate") {
        OpenLink(kRateLink);
        // Paid once per saved state: a second "Rate" (the button is hidden
        // by then) only opens the page.
        const bool rated = engine_ != nullptr && engine_->Store().HasKey(kRatedKey);
        if (!rated && myMoney != nullptr) {
            myMoney->Aurelites += kRatingReward;
            myMoney->UpdateInfo();
        }
        SetShown(ReviewGameButton, false);
        SetShown(ReviewGamePanel, false);
        if (engine_ != nullptr) engine_->Store().SetInt(kRatedKey, 1);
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
    console.Field(
        name, "LanguageChoose",
        [this] { return LanguageChoose != nullptr ? Json(LanguageChoose->Value()) : Json(nullptr); },
        [this](const Json& value) {
            if (LanguageChoose == nullptr) throw AutomationError("ButtonController.LanguageChoose: no dropdown");
            if (!value.is_number_integer() || value.get<long long>() < 0 ||
                value.get<long long>() >= static_cast<long long>(LanguageChoose->options.size())) {
                throw AutomationError("ButtonController.LanguageChoose: expected an entry from 0 to " +
                                      std::to_string(LanguageChoose->options.size() - 1) + ", not " +
                                      value.dump());
            }
            LanguageChoose->SetValue(value.get<int>());
        });
    console.Op(name, "ReviewGame", [this](const std::vector<std::string>& args) {
        ReviewGame(args.empty() ? std::string() : args[0]);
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
