#include "scene/wire_menu.h"

#include <algorithm>
#include <vector>

#include "ads/init_ad.h"
#include "menu/button_controller.h"
#include "platform/system.h"
#include "reveal/characters_splash.h"
#include "save/save_manager.h"
#include "scene/data_files.h"
#include "scene/wiring.h"
#include "shop/banners.h"
#include "shop/shop_wish.h"
#include "wish/my_money.h"
#include "wish/wish.h"

namespace wd {

namespace {

constexpr const char* kBannersWho = "the banners (Banners)";
constexpr const char* kMenuWho = "the main screen (ButtonController)";
constexpr const char* kWalletWho = "the wallet (MyMoney)";

// Objects of data/scene/main_screen.json and of the wish screen.
constexpr const char* kMainScreen = "MainScreen";
constexpr const char* kContent = "MainScreen/Content";
constexpr const char* kBanner = "MainScreen/Content/Banner";
constexpr const char* kTimerText = "MainScreen/Content/TimerText";
constexpr const char* kBannerButtons = "MainScreen/Content/BannerButtons/ButtonBanner";
constexpr const char* kRollOneButton = "MainScreen/Content/WishButtons/RollOneButton";
constexpr const char* kRollMoreButton = "MainScreen/Content/WishButtons/RollMoreButton";
constexpr const char* kDisclaimer = "Disclaimer";
constexpr const char* kClickForSkip = "Disclaimer/Window/ClickForSkip";
constexpr const char* kMenuSound = "MenuSound";
constexpr const char* kVideoBackGround = "VideoBackGround";
constexpr const char* kWishScreen = "WishScreen";
constexpr const char* kSkip = "Skip";

// The idle loop, then the falling-star videos of the five outcomes.
const std::vector<std::string> kVideos = {"idle_sky",  "falling_1", "falling_2",
                                          "falling_3", "falling_4", "falling_5"};
// Button sounds by index: 0 banner chosen, 2 panel opened, 6 shop amount
// changed, 7 wish, 8 wishes bought; the others are plain clicks.
const std::vector<std::string> kClicks = {"banner_select", "click", "open_panel",
                                          "click",         "click", "click",
                                          "click",         "wish_chime", "coin"};
// Closing sounds: 1 panel closed.
const std::vector<std::string> kCloses = {"click", "close_panel"};
// Reveal sounds: 0 three-star, 1 four-star, 2 five-star result, 3 the cards.
const std::vector<std::string> kSplashes = {"reveal_3", "reveal_4", "reveal_5", "reveal_cards"};

// The menu's panels, by their place in Menu: 1 characters, 2 weapons, 3 the
// wish shop, 4 the history, 5 settings, 6 acknowledgements, 7 clearing the
// progress.
const std::vector<std::string> kPanels = {"CharactersPanel", "WeaponsPanel",   "ShopPanel",
                                          "HistoryPanel",    "SettingsPanel",  "ThanksPanel",
                                          "ClearProgressPanel"};
constexpr const char* kReviewGamePanel = "ReviewGamePanel";
constexpr const char* kMenuButtons = "MainScreen/Content/MenuButtons";
constexpr const char* kLanguageChoose = "SettingsPanel/Window/LanguageChoose";
// Hidden while the history is open: what would let the player change the
// banner or wish from behind it.
const std::vector<std::string> kWishMenuClosePanels = {
    "MainScreen/Content/BannerButtons", "MainScreen/Content/WishButtons", kMenuButtons};
const std::vector<std::string> kLinks = {"ZarvelWiki", "HoneyOmrik", "Alphacoders", "VK", "RateApp"};
constexpr std::size_t kLanguages = 2;  // entry 0 English, entry 1 Russian

constexpr std::size_t kMenuPanels = 9;  // Menu[0] to Menu[8]
constexpr std::size_t kDisclaimerPanel = 8;
constexpr std::size_t kBannerKinds = 4;
constexpr std::size_t kEventKinds = 3;

const Picture* PictureOf(const Wiring& wiring, const DataNode& node) {
    const std::string name = node.String();
    const Picture* picture = wiring.FindPicture(name);
    if (picture == nullptr) node.Fail("no picture \"" + name + "\" (data/pictures)");
    return picture;
}

// Exactly three pictures, one per event banner kind.
std::vector<const Picture*> KindPictures(const Wiring& wiring, const DataNode& list) {
    if (list.Size() != kEventKinds) {
        list.Fail("needs exactly 3 pictures (banner kinds 0, 1, 2), has " + std::to_string(list.Size()));
    }
    std::vector<const Picture*> pictures;
    for (std::size_t i = 0; i < kEventKinds; ++i) pictures.push_back(PictureOf(wiring, list.At(i)));
    return pictures;
}

Object* WithText(const Wiring& wiring, const std::string& path, const std::string& who) {
    wiring.NeedText(path, who);
    return wiring.Need(path, who);
}

void LoadBannerPictures(const Wiring& wiring, const std::string& dataDir, const Wish& wish,
                        Banners& banners) {
    const DataFile file(dataDir, kMenuBannersFile);
    const DataNode root = file.Root();
    root.OnlyKeys({"StandartBannerSize", "standard", "sets"});

    const DataNode standard = root.At("standard");
    standard.OnlyKeys({"En", "Ru", "ButtonActive", "ButtonNotActive"});
    banners.En = PictureOf(wiring, standard.At("En"));
    banners.Ru = PictureOf(wiring, standard.At("Ru"));
    banners.ButtonActive = PictureOf(wiring, standard.At("ButtonActive"));
    banners.ButtonNotActive = PictureOf(wiring, standard.At("ButtonNotActive"));

    const DataNode sets = root.At("sets");
    if (sets.Size() == 0) sets.Fail("needs at least one banner set");
    const std::size_t rows =
        std::min({wish.banner1.size(), wish.banner2.size(), wish.weaponBanner.size()});
    if (sets.Size() > rows) {
        sets.Fail("has " + std::to_string(sets.Size()) + " banner sets but the wish's banner tables only " +
                  std::to_string(rows));
    }
    banners.currentBanners.clear();
    for (std::size_t i = 0; i < sets.Size(); ++i) {
        const DataNode set = sets.At(i);
        set.OnlyKeys({"NameBanner1", "NameBanner2", "NameBanner3", "banner1", "banner2", "weaponBanner",
                      "Eng", "Ru", "ButtonBannerActive", "ButtonBannerNotActive"});
        Banners::CurrentBanner record;
        record.NameBanner1 = set.String("NameBanner1", "");
        record.NameBanner2 = set.String("NameBanner2", "");
        record.NameBanner3 = set.String("NameBanner3", "");
        record.Eng = KindPictures(wiring, set.At("Eng"));
        record.Ru = KindPictures(wiring, set.At("Ru"));
        record.ButtonBannerActive = KindPictures(wiring, set.At("ButtonBannerActive"));
        record.ButtonBannerNotActive = KindPictures(wiring, set.At("ButtonBannerNotActive"));
        banners.currentBanners.push_back(std::move(record));
    }
}

void WireBanners(const Wiring& wiring, const std::string& dataDir, const MenuParts& parts) {
    Banners& banners = parts.banners;
    banners.TimerText = WithText(wiring, kTimerText, kBannersWho);
    wiring.NeedImage(kBanner, kBannersWho);
    banners.Banner = wiring.Need(kBanner, kBannersWho);
    if (banners.Banner->GetAnimation() == nullptr ||
        banners.Banner->GetAnimation()->FindClip("BannerAnimation") == nullptr) {
        throw DataError("data/scene/main_screen.json: " + std::string(kBannersWho) +
                        " needs an animation player with the clip \"BannerAnimation\" on \"" + kBanner + "\"");
    }
    banners.ButtonBanner.clear();
    for (std::size_t kind = 0; kind < kBannerKinds; ++kind) {
        banners.ButtonBanner.push_back(wiring.NeedImage(kBannerButtons + std::to_string(kind), kBannersWho));
    }
    LoadBannerPictures(wiring, dataDir, parts.wish, banners);
    banners.BannerNumber = 0;
    banners.TimerInt = Banners::kSetSeconds;
    banners.myMoney = &parts.myMoney;
    banners.shopWish = &parts.shopWish;
    banners.buttonController = &parts.buttonController;
}

std::vector<const SoundClip*> Sounds(const Wiring& wiring, const std::vector<std::string>& names) {
    std::vector<const SoundClip*> clips;
    for (const std::string& name : names) clips.push_back(wiring.NeedSoundClip(name, kMenuWho));
    return clips;
}

void WireButtonController(const Wiring& wiring, const MenuParts& parts) {
    ButtonController& menu = parts.buttonController;
    menu.shopWish = &parts.shopWish;
    menu.wish = &parts.wish;
    menu.charactersSplash = &parts.charactersSplash;
    menu.banners = &parts.banners;
    menu.myMoney = &parts.myMoney;
    menu.AdController = &parts.initAd;

    const std::string wishScreen = kWishScreen;
    menu.ThreeStar = wiring.NeedVideo(wishScreen + "/ThreeStar", kMenuWho);
    menu.FourStar = wiring.NeedVideo(wishScreen + "/FourStar", kMenuWho);
    menu.FiveStar = wiring.NeedVideo(wishScreen + "/FiveStar", kMenuWho);
    // The skip button is shown while the falling-star video plays, before
    // the wish screen is; found by its name wherever it is placed.
    menu.Skip = wiring.Need(kSkip, kMenuWho);

    menu.Video.clear();
    for (const std::string& name : kVideos) menu.Video.push_back(wiring.NeedVideoClip(name, kMenuWho));
    menu.VideoBackGround = wiring.NeedVideo(kVideoBackGround, kMenuWho);
    menu.ClickForSkip = WithText(wiring, kClickForSkip, kMenuWho);

    // The panels of the collection, shop, history and settings come later.
    menu.Menu.assign(kMenuPanels, nullptr);
    menu.Menu[0] = wiring.Need(kContent, kMenuWho);
    menu.Menu[kDisclaimerPanel] = wiring.Need(kDisclaimer, kMenuWho);
    if (menu.Menu[kDisclaimerPanel]->GetAnimation() == nullptr) {
        throw DataError("data/scene/main_screen.json: " + std::string(kMenuWho) +
                        " needs an animation player on \"" + kDisclaimer + "\"");
    }
    menu.CanvasMenu = {wiring.Need(kMainScreen, kMenuWho), wiring.Need(kWishScreen, kMenuWho)};
    menu.WishMenuClosePanels.clear();

    menu.Splash = Sounds(wiring, kSplashes);
    menu.Click = Sounds(wiring, kClicks);
    menu.Close = Sounds(wiring, kCloses);
    menu.Sound = wiring.NeedSound(kMenuSound, kMenuWho);
}

void WireWallet(const Wiring& wiring, const MenuParts& parts) {
    MyMoney& money = parts.myMoney;
    const std::string one = kRollOneButton;
    const std::string more = kRollMoreButton;
    money.RollOne = wiring.NeedText(one + "/RollOne", kWalletWho);
    money.RollMore = wiring.NeedText(more + "/RollMore", kWalletWho);
    money.wishImageButton1 = wiring.NeedImage(one + "/wishImageButton1", kWalletWho);
    money.wishImageButton2 = wiring.NeedImage(more + "/wishImageButton2", kWalletWho);
    money.banners = &parts.banners;
    money.shopWish = &parts.shopWish;
}

Object* WithButton(const Wiring& wiring, const std::string& path, const std::string& who) {
    Object* object = wiring.Need(path, who);
    if (object->GetButton() == nullptr) {
        throw DataError("data/scene: " + who + " needs a button on \"" + path + "\"");
    }
    return object;
}

void LoadLinks(const std::string& dataDir, ButtonController& menu) {
    const DataFile file(dataDir, kMenuLinksFile);
    const DataNode root = file.Root();
    root.RequireObject();
    root.OnlyKeys(kLinks);
    menu.Links.clear();
    for (const std::string& command : kLinks) {
        const DataNode address = root.At(command);
        const std::string url = address.String();
        if (!IsWebUrl(url)) address.Fail("\"" + url + "\" is not an http or https address");
        menu.Links[command] = url;
    }
}

// The dropdown stands for the player's choice: setting it to the language
// already stored (as the load does at start) is no command.
void WireLanguageChoose(const Wiring& wiring, ButtonController& menu) {
    Object* object = wiring.Need(kLanguageChoose, kMenuWho);
    Dropdown* dropdown = object->GetDropdown();
    if (dropdown == nullptr || dropdown->options.size() != kLanguages) {
        throw DataError("data/scene/panels.json: " + std::string(kMenuWho) +
                        " needs a dropdown with two entries (English, Russian) on \"" + kLanguageChoose +
                        "\"");
    }
    menu.LanguageChoose = dropdown;
    Engine& engine = wiring.GetEngine();
    dropdown->onValueChanged.push_back([&menu, &engine](int entry) {
        const std::string chosen = entry != 0 ? "ru" : "en";
        if (engine.Store().GetString(store_keys::kSelectedLanguage) == chosen) return;
        menu.ButtonClick("LanguageChoose");
    });
}

}  // namespace

void WireMenuPanels(const Wiring& wiring, const std::string& dataDir, const MenuPanelParts& parts) {
    ButtonController& menu = parts.buttonController;
    menu.history = &parts.history;
    menu.saveManager = &parts.saveManager;

    if (menu.Menu.size() != kMenuPanels) {
        throw DataError("data/scene: " + std::string(kMenuWho) + " is wired without its main screen");
    }
    for (std::size_t i = 0; i < kPanels.size(); ++i) menu.Menu[i + 1] = wiring.Need(kPanels[i], kMenuWho);
    // The collection panels slide in and out.
    for (std::size_t i = 1; i <= 2; ++i) {
        const AnimationPlayer* animation = menu.Menu[i]->GetAnimation();
        if (animation == nullptr || animation->FindClip("CharacterPanelOpen") == nullptr ||
            animation->FindClip("CharacterPanelClose") == nullptr) {
            throw DataError("data/scene: " + std::string(kMenuWho) +
                            " needs an animation player with the clips \"CharacterPanelOpen\" and "
                            "\"CharacterPanelClose\" on \"" + kPanels[i - 1] + "\"");
        }
    }

    menu.ReviewGamePanel = wiring.Need(kReviewGamePanel, kMenuWho);
    menu.ReviewGameButton = WithButton(wiring, std::string(kMenuButtons) + "/ReviewGameButton", kMenuWho);
    menu.SettingsButton = WithButton(wiring, std::string(kMenuButtons) + "/SettingsButton", kMenuWho);
    WireLanguageChoose(wiring, menu);

    menu.WishMenuClosePanels.clear();
    for (const std::string& path : kWishMenuClosePanels) menu.WishMenuClosePanels.push_back(wiring.Need(path, kMenuWho));

    LoadLinks(dataDir, menu);
}

void WireMenu(const Wiring& wiring, const std::string& dataDir, const MenuParts& parts) {
    WireBanners(wiring, dataDir, parts);
    WireButtonController(wiring, parts);
    WireWallet(wiring, parts);
    parts.initAd.myMoney = &parts.myMoney;
    parts.wish.banners = &parts.banners;
    parts.wish.buttonController = &parts.buttonController;
}

}  // namespace wd
