/*
 * Turns commands given as strings into changes of panels, sounds, videos and the wallet.
 * ButtonClick counts the click, may show an advert and passes the command to one handler. Work
 * that has to wait goes through StartTimer, which runs Timer as a task owned by this object; Timer
 * picks its step by a separate set of names once the wait is over. A wish runs from WishCommand to
 * the timed "Wish" step or to SkipCommand, which cancels that step, and CloseWish brings the main
 * screen back. The linked objects must be set before Start, since they are used without null
 * tests.
 */
#include "menu/button_controller.h"

#include <cmath>
#include <stdexcept>

#include "ads/init_ad.h"
#include "buffs/baff_timer.h"
#include "kitchen/cook_controller.h"
#include "menu/menu_slots.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/widget_steps.h"
#include "records/collection.h"
#include "records/history.h"
#include "reveal/characters_splash.h"
#include "save/save_manager.h"
#include "shop/banners.h"
#include "shop/shop_wish.h"
#include "wish/banner_kind.h"
#include "wish/my_money.h"
#include "wish/wish.h"
#include "wish/amount.h"

namespace wd {

using namespace menu;

namespace {

constexpr const char* kRatedKey = store_keys::kRated;
constexpr const char* kRateLink = "RateApp";

}  // namespace

ButtonController::ButtonController(Engine& engine) : engine_(engine) {}

void ButtonController::StartTimer(const std::string& type, float time) {
    // `this` is the owner under which SkipCommand later stops the waiting steps.
    engine_.Tasks().Start(this, Timer(type, time));
}

void ButtonController::PlayClick(std::size_t index) { Sound->PlayOneShot(Click[index]); }

void ButtonController::PlayClose(std::size_t index) { Sound->PlayOneShot(Close[index]); }

void ButtonController::HideStarVideos() {
    // Sends the star videos to a texture. Timer does this at the beginning of each step and
    // CloseWish when the result is left.
    for (VideoPlayer* star : {ThreeStar, FourStar, FiveStar}) star->renderTarget = RenderTarget::Texture;
}

void ButtonController::SetAdvertButtonsEnabled(bool enabled) {
    for (Object* button : {ADBonusButton, AdTriggerZone}) SetButtonEnabled(*button, enabled);
}

void ButtonController::PlayAdvertClip(const char* clip) {
    ADBonusAnim->Play(clip);
}

void ButtonController::Start() {
    // The key's presence decides, not its value. ReviewGame writes it after "Rate", so the button
    // stays hidden on later starts.
    if (engine_.Store().HasKey(kRatedKey)) ReviewGameButton->SetActive(false);
    VideoBackGround->clip = Video[kIdleVideo];
    VideoBackGround->Play();
    for (VideoPlayer* star : {ThreeStar, FourStar, FiveStar}) star->Prepare();
    Object& disclaimer = *Menu[kDisclaimerPanel];
    disclaimer.SetActive(true);
    PlayClip(disclaimer, "TibboPanelClose");
    // Until this step fires, Go is not set by Start or the timer, and the command
    // "CloseDisclaimer" has no effect.
    StartTimer("Tibbo", kDisclaimerSeconds);
}

void ButtonController::ButtonClick(const std::string& type) {
    ++ClickCount;
    // Wishes and their skip are never interrupted by an advert, yet they do count. If a wish
    // brings the counter to kClicksPerAdvert, the advert comes with the next other command, and
    // only then does the counter return to 0.
    const bool wishCommand = type == "1" || type == "10" || type == "Skip";
    if (!wishCommand && ClickCount >= kClicksPerAdvert) {
        AdController->InterstitialShow();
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
        // Go is set by the timer step "Tibbo", which also shows the hint that the panel can be
        // skipped.
        if (Go) Menu[kDisclaimerPanel]->SetActive(false);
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
        Menu[kShopPanel]->SetActive(false);
        PlayClose(kPanelClosedSound);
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
        Menu[kClearProgressPanel]->SetActive(true);
    } else if (type == "AcceptClearProgress") {
        // Runs the whole command path again, so accepting counts as two clicks: the outer command
        // and the nested "ClearProgress" each pass the advert check.
        ButtonClick("ClearProgress");
        Menu[kClearProgressPanel]->SetActive(false);
    } else if (type == "DeclineClearProgress") {
        Menu[kClearProgressPanel]->SetActive(false);
    } else if (type == "CookPanelOpen") {
        OpenKitchen("Food");
    } else if (type == "MyFoodPanelOpen") {
        OpenKitchen("MyFood");
    }
}

void ButtonController::OpenKitchen(const std::string& tab) {
    // The banner countdown, the income and the buffs stand still while the
    // player cooks; leaving the kitchen starts them again.
    banners->ButtonController("StopTimer");
    collection->ButtonController("StopTimer");
    CanvasMenu[kMainScreen]->SetActive(false);
    CanvasMenu[kKitchenScreen]->SetActive(true);
    VideoBackGround->Stop();
    baffTimer->Pause = true;
    baffTimer->SwitchPanel->SetActive(false);
    cookController->StartPanel->SetActive(true);
    cookController->ButtonController(tab);
}

void ButtonController::OpenCharacters() {
    Object& characters = *Menu[kCharactersPanel];
    // A refused click leaves before the sound and the timer. OpenWeapons makes the matching check,
    // and the two together keep the panels from being opened over each other.
    if (Menu[kWeaponsPanel]->ActiveSelf()) return;  // one collection panel at a time
    characters.SetActive(true);
    // The main content is hidden only after kPanelOpenSeconds, so it stays visible behind the
    // panel while the opening clip plays.
    StartTimer("CharactersOpen", kPanelOpenSeconds);
    PlayClip(characters, "CharacterPanelOpen");
    PlayClick(kPanelOpenedSound);
}

void ButtonController::CloseCharacters() {
    // Shown again at once, because it comes into view while the panel is still closing.
    Menu[kMainContent]->SetActive(true);
    PlayClip(*Menu[kCharactersPanel], "CharacterPanelClose");
    StartTimer("CharacterClose", kPanelCloseSeconds);
    PlayClose(kPanelClosedSound);
}

void ButtonController::OpenWeapons() {
    Object& weapons = *Menu[kWeaponsPanel];
    if (Menu[kCharactersPanel]->ActiveSelf()) return;
    PlayClip(weapons, "CharacterPanelOpen");
    weapons.SetActive(true);
    PlayClick(kPanelOpenedSound);
}

void ButtonController::CloseWeapons() {
    PlayClip(*Menu[kWeaponsPanel], "CharacterPanelClose");
    // The panel stays active until the timer step; deactivating it here would cut off the closing
    // clip.
    StartTimer("WeaponsClose", kPanelCloseSeconds);
    PlayClose(kPanelClosedSound);
}

void ButtonController::AdvertBonus() {
    // RewAdClick is the state of the confirmation: 0 closed, 1 open. The first tap goes from 0 to
    // 1 and shows it, the second goes back to 0 and asks for the advert.
    if (RewAdClick == 1) {
        // The second tap: the confirmation closes whatever the advert does.
        RewAdClick = 0;
        AdController->ManageADS(InitAd::kBonusAurelites);
        PlayAdvertClip("CloseADConfirm");
    } else if (RewAdClick == 0) {
        RewAdClick = 1;
        PlayAdvertClip("ADConfirm");
    } else {
        return;
    }
    // Both tap areas rest for a second, so a quick double tap counts once.
    SetAdvertButtonsEnabled(false);
    StartTimer("AdConfirm", kAdButtonSeconds);
}

void ButtonController::CloseAdvertBonus() {
    // Without an open confirmation there is nothing to close, and playing the clip would show a
    // closing that had no opening.
    if (RewAdClick != 1) return;
    RewAdClick = 0;
    PlayAdvertClip("CloseADConfirm");
}

void ButtonController::ChooseLanguage() {
    // Entry 0 of the list is English and every other entry is Russian. The code is stored before
    // the reload because SelectedLanguage takes it from the store; in the other order the old
    // language would be read once more.
    engine_.Store().SetString(store_keys::kSelectedLanguage, LanguageChoose->Value() != 0 ? "ru" : "en");
    saveManager->LoadTranslate();
    saveManager->BannersUpdate();
}

void ButtonController::OpenShop() {
    Menu[kShopPanel]->SetActive(true);
    PlayClick(kPanelOpenedSound);
    shopWish->InfoUpgrade();
}

void ButtonController::OpenHistory() {
    Menu[kHistoryPanel]->SetActive(true);
    PlayClick(kPanelOpenedSound);
    // Both are reset before the call, so the history opens at the same place each time and not at
    // the page viewed last.
    history->PageNumber = 1;
    history->Page = 0;
    history->OpenHistory();
    for (Object* part : WishMenuClosePanels) part->SetActive(false);
}

void ButtonController::CloseHistory() {
    Menu[kHistoryPanel]->SetActive(false);
    PlayClose(kPanelClosedSound);
    // Activates each listed part whatever its state was before OpenHistory, so a part that should
    // stay hidden does not belong in this list.
    for (Object* part : WishMenuClosePanels) part->SetActive(true);
}

void ButtonController::OpenPanel(std::size_t index) {
    Menu[index]->SetActive(true);
    PlayClick(kPanelOpenedSound);
}

void ButtonController::ClosePanel(std::size_t index) {
    Menu[index]->SetActive(false);
    PlayClose(kPanelClosedSound);
}

void ButtonController::OpenLink(const std::string& command) {
    const auto link = Links.find(command);
    // The command itself is the key in Links. find() is used because operator[] would add an empty
    // address for an unknown command and hide the error.
    if (link == Links.end()) {
        engine_.Logger().Error("No address is set for the link \"" + command + "\"");
        return;
    }
    if (!engine_.Os().OpenUrl(link->second)) {
        engine_.Logger().Error("Could not open " + link->second);
    }
}

void ButtonController::ClearProgress() { saveManager->ClearProgress(); }

void ButtonController::ReviewGame(const std::string& type) {
    if (type == "OpenRate") {
        ReviewGamePanel->SetActive(true);
    } else if (type == "CloseRate") {
        ReviewGamePanel->SetActive(false);
    } else if (type == "Rate") {
        OpenLink(kRateLink);
        // Paid once per saved state: a second "Rate" (the button is hidden
        // by then) only opens the page.
        if (!engine_.Store().HasKey(kRatedKey)) {
            // Runs before the key is written at the end of the branch; writing it earlier would
            // make the test above fail and the reward would never be paid.
            RaiseAmount(myMoney->Aurelites, kRatingReward);
            myMoney->UpdateInfo();
        }
        ReviewGameButton->SetActive(false);
        ReviewGamePanel->SetActive(false);
        engine_.Store().SetInt(kRatedKey, 1);
    }
}

void ButtonController::WishCommand(int count) {
    // A reference into the wallet, so taking and giving back change the stored amount directly.
    // Banners other than the standard one draw on EventGacha.
    int& held = banners->ButtonNumber == kStandardBanner ? myMoney->StandartGacha
                                                         : myMoney->EventGacha;
    if (held >= count) {
        // Taken before the roll and restored if it throws: with 12 held and a count of 10, 2
        // remain during the roll and 12 are back after a failure. With 9 held, nothing but the
        // final UpdateInfo happens.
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
            // Rethrown after wallet and wish count are restored, so the caller still learns of the
            // failure while no screen, timer or sound has been started.
            throw;
        }
        wish->WishButton();
        Wish();
        // Started before the skip setting is looked at, because SkipCommand has to find this step
        // in order to cancel it; otherwise the reveal would begin a second time. The same holds
        // for the Skip button, which is shown here and hidden there.
        StartTimer("Wish", kFallingStarSeconds);
        Skip->SetActive(true);
        PlayClick(kWishSound);
        // The player's setting: straight to the result, exactly as Skip.
        if (engine_.Settings().Values().skipWishAnimation) SkipCommand();
    }
    myMoney->UpdateInfo();
}

void ButtonController::Wish() {
    CanvasMenu[kMainScreen]->SetActive(false);
    VideoBackGround->isLooping = false;
}

void ButtonController::SkipCommand() {
    CharactersSplash& reveal = *charactersSplash;
    // MoreWish is tested first and leads to the summary cards, while a single wish goes to its one
    // reveal. With neither flag set the function returns early and leaves the button and the
    // waiting steps alone.
    if (wish->MoreWish) {
        VideoBackGround->Stop();
        CanvasMenu[kWishScreen]->SetActive(true);
        // Straight to the summary cards, their close button usable at once,
        // on the sky they have at the end of a reveal.
        reveal.ShowEndingSky();
        reveal.CardsRefresh();
        reveal.Cards->SetActive(true);
        PlayClip(*reveal.AnimationCards, "CardsAnim");
        reveal.CloseButton->SetActive(true);
        // Stops the reveal's own waiting steps, so none of them can act on the cards after this.
        // The close button is then enabled directly instead of by such a step.
        engine_.Tasks().StopAll(&reveal);
        SetButtonEnabled(*reveal.CloseButton, true);
        reveal.BackGround->SetActive(true);
        reveal.ObjectSplash->SetActive(false);
        SetButtonEnabled(*reveal.TriggerZone, false);
    } else if (wish->OneWish) {
        VideoBackGround->Stop();
        CanvasMenu[kWishScreen]->SetActive(true);
        reveal.NextSplash();
    } else {
        return;
    }
    Skip->SetActive(false);
    // Cancels the pending reveal step (and any other step still waiting).
    engine_.Tasks().StopAll(this);
}

void ButtonController::CloseWish() {
    HideStarVideos();
    CanvasMenu[kWishScreen]->SetActive(false);
    CanvasMenu[kMainScreen]->SetActive(true);
    // Undoes what the wish did to the background video: the timed step made it transparent and
    // stopped it, and Wish() turned looping off.
    VideoBackGround->cameraAlpha = 1.0f;
    VideoBackGround->clip = Video[kIdleVideo];
    VideoBackGround->isLooping = true;
    VideoBackGround->Play();
}

// The parameters are taken by value because the coroutine reads `type` after the wait, when a
// string passed by reference could already be gone.
Task ButtonController::Timer(std::string type, float time) {
    HideStarVideos();
    co_await Wait(time);
    if (type == "CharactersOpen") {
        Menu[kMainContent]->SetActive(false);
    } else if (type == "CharacterClose") {
        Menu[kCharactersPanel]->SetActive(false);
    } else if (type == "WeaponsClose") {
        Menu[kWeaponsPanel]->SetActive(false);
    } else if (type == "Wish") {
        VideoBackGround->Stop();
        // Makes the background video invisible behind the reveal; CloseWish sets it back to 1. A
        // skipped wish does not pass here and only stops the video.
        VideoBackGround->cameraAlpha = 0.0f;
        CanvasMenu[kWishScreen]->SetActive(true);
        charactersSplash->NextSplash();
    } else if (type == "Tibbo") {
        ClickForSkip->SetActive(true);
        PlayClip(*Menu[kDisclaimerPanel], "TextSkipAnimation");
        Go = true;
    } else if (type == "SettingsStop") {
        SetButtonEnabled(*SettingsButton, true);
    } else if (type == "AdConfirm") {
        // Ends the rest period that AdvertBonus began; the two tap areas are switched together in
        // both places.
        SetAdvertButtonsEnabled(true);
    }
}

void ButtonController::Register(Automation& console) {
    const std::string name = "ButtonController";
    console.Field(name, "ClickCount", [this] { return Json(ClickCount); });
    console.Field(name, "RewAdClick", [this] { return Json(RewAdClick); });
    console.Field(name, "Go", [this] { return Json(Go); });
    console.Reference(name, "shopWish", shopWish, "ShopWish");
    console.Reference(name, "wish", wish, "Wish");
    console.Reference(name, "charactersSplash", charactersSplash, "CharactersSplash");
    console.Reference(name, "banners", banners, "Banners");
    console.Reference(name, "myMoney", myMoney, "MyMoney");
    console.Reference(name, "history", history, "History");
    console.Reference(name, "saveManager", saveManager, "SaveManager");
    console.Reference(name, "AdController", AdController, "InitAd");
    console.Reference(name, "collection", collection, "Collection");
    console.Reference(name, "cookController", cookController, "CookController");
    console.Reference(name, "baffTimer", baffTimer, "BaffTimer");
    console.Op(name, "ButtonClick", [this](const std::vector<std::string>& args) {
        // Without an argument the command is empty: it matches no branch but still counts as a
        // click and can bring up the advert.
        ButtonClick(args.empty() ? std::string() : args[0]);
    });
    console.Field(
        name, "LanguageChoose", [this] { return Json(LanguageChoose->Value()); },
        [this](const Json& value) {
            // The type is tested first because get() throws on a value that is not a number. With
            // two options, 0 and 1 pass, while -1, 2, 1.5 and "1" are refused with the allowed
            // range in the message.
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
        // Starts the step under the same owner as a real click does, so a skip cancels it too. A
        // step name that Timer does not know just waits and changes nothing afterwards.
        StartTimer(args[0], Automation::SecondsArg(args, 1, "ButtonController.Timer"));
    });
}

}  // namespace wd
