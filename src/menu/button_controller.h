// The main screen's controller. Almost every button of the main screen calls
// ButtonClick with its own command; the wish commands spend wishes, start the
// roll and the falling-star video, and lead into the reveal after a short
// wait or at a skip. At scene start it shows the disclaimer and starts the
// idle video.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/media.h"
#include "platform/object.h"
#include "platform/tasks.h"
#include "platform/video.h"
#include "platform/widgets.h"

namespace wd {

class Automation;
class BaffTimer;
class Banners;
class CharactersSplash;
class Collection;
class CookController;
class Engine;
class History;
class InitAd;
class MyMoney;
class SaveManager;
class ShopWish;
class Wish;

class ButtonController {
public:
    // Seconds the falling-star video plays before the reveal begins.
    static constexpr float kFallingStarSeconds = 6.8f;
    // Seconds after start before the disclaimer may be closed.
    static constexpr float kDisclaimerSeconds = 0.833f;
    // Commands between two interstitial adverts.
    static constexpr int kClicksPerAdvert = 30;
    // Seconds before a collection panel covers the main screen, and before a
    // closing one is hidden.
    static constexpr float kPanelOpenSeconds = 0.15f;
    static constexpr float kPanelCloseSeconds = 0.417f;
    // Seconds the advertising bonus's buttons stay disabled after a tap.
    static constexpr float kAdButtonSeconds = 1.0f;
    // Aurelites for rating the game, paid once per saved state.
    static constexpr int kRatingReward = 16000;

    explicit ButtonController(Engine& engine);

    // References to the other controllers, set by the scene (scene/links.cpp).
    ShopWish* shopWish = nullptr;
    wd::Wish* wish = nullptr;
    CharactersSplash* charactersSplash = nullptr;
    Banners* banners = nullptr;
    MyMoney* myMoney = nullptr;
    History* history = nullptr;
    SaveManager* saveManager = nullptr;
    InitAd* AdController = nullptr;
    CookController* cookController = nullptr;
    BaffTimer* baffTimer = nullptr;

    // The star videos of the reveal, by rarity of the result.
    VideoPlayer* ThreeStar = nullptr;
    VideoPlayer* FourStar = nullptr;
    VideoPlayer* FiveStar = nullptr;
    Object* ReviewGamePanel = nullptr;   // the rating panel
    Object* ReviewGameButton = nullptr;  // opens the rating panel; hidden once rated
    Dropdown* LanguageChoose = nullptr;
    // 0: the idle loop of the main screen; 1 to 5: the falling-star videos
    // (1 no 4-star or 5-star, 2 single 4-star, 3 multi 4-star, 4 single
    // 5-star, 5 multi 5-star).
    std::vector<const VideoClip*> Video;
    // The full-screen video of the main screen and of the wish.
    VideoPlayer* VideoBackGround = nullptr;
    // The hint on the disclaimer that a tap closes it: an object with a text.
    Object* ClickForSkip = nullptr;
    // Panels: 0 the main screen's content, 1 characters, 2 weapons, 3 wish
    // shop, 4 history, 5 settings, 6 acknowledgements, 7 clearing the
    // progress, 8 the disclaimer (with an animation player).
    std::vector<Object*> Menu;
    // Screens: 0 main, 1 wish (reveal and cards), 2 kitchen.
    std::vector<Object*> CanvasMenu;
    std::vector<Object*> WishMenuClosePanels;  // hidden while the history is open
    std::vector<const SoundClip*> Splash;      // reveal sounds 0 to 3
    // Button sounds: 0 banner chosen, 2 panel opened, 6 shop amount changed,
    // 7 wish, 8 wishes bought.
    std::vector<const SoundClip*> Click;
    std::vector<const SoundClip*> Close;  // 1: panel closed
    SoundSource* Sound = nullptr;         // plays every sound of the menu once
    Object* Skip = nullptr;               // the skip button of the wish screen
    Object* SettingsButton = nullptr;
    // The advertising bonus's confirmation: its two tap areas (the wallet's
    // plus button and the confirmation itself) and the animation that shows
    // and hides the confirmation.
    Object* ADBonusButton = nullptr;
    Object* AdTriggerZone = nullptr;
    AnimationPlayer* ADBonusAnim = nullptr;
    Collection* collection = nullptr;
    // The outside links by their command ("ZarvelWiki", "HoneyOmrik",
    // "Alphacoders", "VK", "RateApp"), each a web address of the game's
    // settings. A command without an address opens nothing.
    std::map<std::string, std::string> Links;

    // Scene start: hides the rating button when the game was rated, starts
    // the idle video, readies the star videos and shows the disclaimer.
    void Start();

    // The one entry point of the main screen's buttons. Every call counts
    // towards the next interstitial advert; an unknown command does nothing
    // else.
    void ButtonClick(const std::string& type);
    // The rating panel's buttons: "OpenRate", "CloseRate" and "Rate", which
    // opens the game's store page and pays the reward once. Not counted as
    // clicks.
    void ReviewGame(const std::string& type);
    // Hides the main screen and lets the falling-star video play once.
    void Wish();
    // Waits `time` seconds, then does the step `type` ("Wish", "Tibbo",
    // "CharactersOpen", "CharacterClose", "WeaponsClose", "SettingsStop",
    // "AdConfirm"; anything else does nothing).
    Task Timer(std::string type, float time);

    // Fields ClickCount, RewAdClick, Go (read-only) and LanguageChoose (the
    // dropdown's entry; setting it is the player's choice); the references;
    // operations ButtonClick, ReviewGame, Wish and Timer (type, seconds).
    void Register(Automation& console);

private:
    void WishCommand(int count);
    void SkipCommand();
    void CloseWish();
    void OpenCharacters();
    void CloseCharacters();
    void OpenWeapons();
    void CloseWeapons();
    void AdvertBonus();
    void CloseAdvertBonus();
    void ChooseLanguage();
    void OpenShop();
    void OpenHistory();
    void CloseHistory();
    void OpenPanel(std::size_t index);
    void ClosePanel(std::size_t index);
    void OpenLink(const std::string& command);
    void ClearProgress();
    // The way into the kitchen, on its dish tab ("Food") or its my-dishes
    // tab ("MyFood").
    void OpenKitchen(const std::string& tab);
    void PlayClose(std::size_t index);
    void HideStarVideos();
    void PlayClick(std::size_t index);
    void SetAdvertButtonsEnabled(bool enabled);
    void PlayAdvertClip(const char* clip);
    void StartTimer(const std::string& type, float time);

    Engine& engine_;
    int ClickCount = 0;  // commands since the last interstitial
    int RewAdClick = 0;  // the advertising bonus's confirmation: 0 idle, 1 shown
    bool Go = false;     // the disclaimer may be closed
};

}  // namespace wd
