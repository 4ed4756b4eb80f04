/*
 * Turns scene paths and picture, video, sound and link names into the pointers and strings that
 * Banners and ButtonController work with. WireBanners needs the wish's banner tables filled first,
 * because their lengths limit how many banner sets it accepts. WireMenu fills its slot arrays from
 * the index-to-name tables at the top, then checks the widgets and clips the menu depends on.
 * Fields are assigned as the checks go along, so a DataError part way leaves the earlier ones set.
 * The language dropdown's handler keeps references to the menu and the engine, so both must
 * outlive the dropdown.
 */
#include "scene/wire_menu.h"

#include <algorithm>
#include <vector>

#include "menu/button_controller.h"
#include "menu/menu_slots.h"
#include "platform/system.h"
#include "save/save_manager.h"
#include "scene/data_files.h"
#include "scene/wire_shop.h"
#include "scene/wiring.h"
#include "shop/banners.h"
#include "wish/banner_kind.h"
#include "wish/wish.h"

namespace wd {

namespace {

// Handed to the lookups as the side that asks; the errors built here print it before "needs", so a
// message reads "the main screen (ButtonController) needs a button on ...".
constexpr const char* kBannersWho = "the banners (Banners)";
constexpr const char* kMenuWho = "the main screen (ButtonController)";

// Objects of data/scene/main_screen.json and of the wish screen.
constexpr const char* kMainScreen = "MainScreen";
constexpr const char* kBanner = "MainScreen/Content/Banner";
constexpr const char* kTimerText = "MainScreen/Content/TimerText";
// A prefix, not a whole path: WireBanners appends the banner kind, so kind 0 is looked up as
// "MainScreen/Content/BannerButtons/ButtonBanner0".
constexpr const char* kBannerButtons = "MainScreen/Content/BannerButtons/ButtonBanner";
constexpr const char* kClickForSkip = "Disclaimer/Window/ClickForSkip";
constexpr const char* kMenuSound = "MenuSound";
constexpr const char* kVideoBackGround = "VideoBackGround";
constexpr const char* kWishScreen = "WishScreen";
constexpr const char* kSkip = "Skip";
constexpr const char* kKitchenScreen = "KitchenScreen";
// WireShop resolves the same path for ShopWish, so the banners and the shop hold the same image.
// Moving or renaming the object has to be done for both.
const std::string kShopWishImage = std::string(kShopWindow) + "/WishHalo/WishShopImage";

// What fills each slot of the menu's arrays (menu/menu_slots.h).
struct Slot {
    // Position in the target array. It is written without a bounds check, so it must be below that
    // array's length.
    std::size_t index;
    const char* name;
};

// The index decides where a clip goes, so the rows may stand in any order. A slot that has no row
// here stays null after WireMenu.
const Slot kVideos[] = {{menu::kIdleVideo, "idle_sky"},
                        {menu::kFallingNoRare, "falling_1"},
                        {menu::kFallingOneRare, "falling_2"},
                        {menu::kFallingManyRare, "falling_3"},
                        {menu::kFallingOneLegendary, "falling_4"},
                        {menu::kFallingManyLegendary, "falling_5"}};
// The slots without a name of their own are plain clicks.
const Slot kClicks[] = {{menu::kBannerChosenSound, "banner_select"},
                        {1, "click"},
                        {menu::kPanelOpenedSound, "open_panel"},
                        {3, "click"},
                        {4, "click"},
                        {5, "click"},
                        {menu::kShopAmountSound, "click"},
                        {menu::kWishSound, "wish_chime"},
                        {menu::kWishesBoughtSound, "coin"}};
// Sounds makes its array as long as the table, so these two rows must cover slots 0 and 1 exactly.
const Slot kCloses[] = {{0, "click"}, {menu::kPanelClosedSound, "close_panel"}};
const Slot kSplashes[] = {{menu::kThreeStarSound, "reveal_3"},
                          {menu::kFourStarSound, "reveal_4"},
                          {menu::kFiveStarSound, "reveal_5"},
                          {menu::kCardsSound, "reveal_cards"}};
// The panels by their root objects.
const Slot kPanels[] = {{menu::kMainContent, "MainScreen/Content"},
                        {menu::kCharactersPanel, "CharactersPanel"},
                        {menu::kWeaponsPanel, "WeaponsPanel"},
                        {menu::kShopPanel, "ShopPanel"},
                        {menu::kHistoryPanel, "HistoryPanel"},
                        {menu::kSettingsPanel, "SettingsPanel"},
                        {menu::kThanksPanel, "ThanksPanel"},
                        {menu::kClearProgressPanel, "ClearProgressPanel"},
                        {menu::kDisclaimerPanel, "Disclaimer"}};
constexpr const char* kReviewGamePanel = "ReviewGamePanel";
constexpr const char* kMenuButtons = "MainScreen/Content/MenuButtons";
constexpr const char* kLanguageChoose = "SettingsPanel/Window/LanguageChoose";
// Hidden while the history is open: what would let the player change the
// banner or wish from behind it.
const std::vector<std::string> kWishMenuClosePanels = {
    "MainScreen/Content/BannerButtons", "MainScreen/Content/WishButtons", kMenuButtons,
    "MainScreen/Content/KitchenButtons"};
// Serves as both the accepted and the required keys of the links file, and as the keys of the
// menu's Links. A name added here therefore needs an address in the file too.
const std::vector<std::string> kLinks = {"ZarvelWiki", "HoneyOmrik", "Alphacoders", "VK", "RateApp"};
constexpr std::size_t kLanguages = 2;  // entry 0 English, entry 1 Russian

// Uses FindPicture, which may give null, and fails on the node itself so that the error can point
// at the entry holding the bad name.
const Picture* PictureOf(const Wiring& wiring, const DataNode& node) {
    const std::string name = node.String();
    const Picture* picture = wiring.FindPicture(name);
    if (picture == nullptr) node.Fail("no picture \"" + name + "\" (data/pictures)");
    return picture;
}

// Exactly three pictures, one per event banner kind: the banners index
// them by kind without looking.
std::vector<const Picture*> KindPictures(const Wiring& wiring, const DataNode& list) {
    constexpr std::size_t kinds = kEventBannerKinds;
    // Checked before any entry is read: a list of four would otherwise lose its last picture
    // silently, and a list of two would be read past its end.
    if (list.Size() != kinds) {
        list.Fail("needs exactly 3 pictures (banner kinds 0, 1, 2), has " + std::to_string(list.Size()));
    }
    std::vector<const Picture*> pictures;
    for (std::size_t i = 0; i < kinds; ++i) pictures.push_back(PictureOf(wiring, list.At(i)));
    return pictures;
}

// Looks the path up twice. NeedText is called just for its check that a text is there; Need gives
// the object, which is what the fields filled this way hold.
Object* WithText(const Wiring& wiring, const std::string& path, const std::string& who) {
    wiring.NeedText(path, who);
    return wiring.Need(path, who);
}

// Reads two shapes of entry: the standard banner has one picture per field, a set has a list per
// field with one picture for each event kind. Sets keep the file's order, so a set's position in
// currentBanners is its position in the file.
void LoadBannerPictures(const Wiring& wiring, const std::string& dataDir, const Wish& wish,
                        Banners& banners) {
    const DataFile file(dataDir, kMenuBannersFile);
    const DataNode root = file.Root();
    // "StandartBannerSize" is allowed but not read here; leaving it out of this list would make a
    // table that carries it fail.
    root.OnlyKeys({"StandartBannerSize", "standard", "sets"});

    const DataNode standard = root.At("standard");
    standard.OnlyKeys({"En", "Ru", "ButtonActive", "ButtonNotActive"});
    banners.En = PictureOf(wiring, standard.At("En"));
    banners.Ru = PictureOf(wiring, standard.At("Ru"));
    banners.ButtonActive = PictureOf(wiring, standard.At("ButtonActive"));
    banners.ButtonNotActive = PictureOf(wiring, standard.At("ButtonNotActive"));

    const DataNode sets = root.At("sets");
    if (sets.Size() == 0) sets.Fail("needs at least one banner set");
    // The shortest of the three tables decides. With 12, 12 and 10 rows the limit is 10: ten sets
    // pass, an eleventh is refused. Fewer sets than rows are accepted.
    const std::size_t rows =
        std::min({wish.banner1.size(), wish.banner2.size(), wish.weaponBanner.size()});
    if (sets.Size() > rows) {
        sets.Fail("has " + std::to_string(sets.Size()) + " banner sets but the wish's banner tables only " +
                  std::to_string(rows));
    }
    // Emptied first so that wiring again replaces the sets instead of appending to them.
    banners.currentBanners.clear();
    for (std::size_t i = 0; i < sets.Size(); ++i) {
        const DataNode set = sets.At(i);
        // "banner1", "banner2" and "weaponBanner" belong to the same entries but are not read
        // here; they are listed so that they do not count as unknown keys.
        set.OnlyKeys({"NameBanner1", "NameBanner2", "NameBanner3", "banner1", "banner2", "weaponBanner",
                      "Eng", "Ru", "ButtonBannerActive", "ButtonBannerNotActive"});
        Banners::CurrentBanner record;
        // The names are optional and fall back to an empty string, whereas the picture lists below
        // are fetched with At and must be present.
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


// The result has exactly as many slots as the table has rows. The indexes must therefore be 0 to
// count - 1, each used once: a gap pushes some index past the end, and a repeat leaves a null
// clip. The nine rows of kClicks fill slots 0 to 8.
std::vector<const SoundClip*> Sounds(const Wiring& wiring, const Slot* slots, std::size_t count) {
    std::vector<const SoundClip*> clips(count, nullptr);
    for (std::size_t i = 0; i < count; ++i) clips[slots[i].index] = wiring.NeedSoundClip(slots[i].name, kMenuWho);
    return clips;
}

// Takes the row count from the array's type, so a table can grow or shrink without a separate
// number to keep in step.
template <std::size_t N>
std::vector<const SoundClip*> Sounds(const Wiring& wiring, const Slot (&slots)[N]) {
    return Sounds(wiring, slots, N);
}

// The parameter clips is wording for the error message and starts with a space; names is what is
// really checked. Both must be changed together or the message will list the wrong clips.
Object* WithAnimation(const Wiring& wiring, const std::string& path, const std::string& clips,
                      std::initializer_list<const char*> names) {
    Object* object = wiring.Need(path, kMenuWho);
    const AnimationPlayer* animation = object->GetAnimation();
    bool complete = animation != nullptr;
    // Once complete is false the && skips FindClip, which keeps a missing animation player from
    // being dereferenced.
    for (const char* name : names) complete = complete && animation->FindClip(name) != nullptr;
    if (!complete) {
        throw DataError("data/scene: " + std::string(kMenuWho) + " needs an animation player" + clips +
                        " on \"" + path + "\"");
    }
    return object;
}

// Checks for the button but returns the object, since the menu's fields filled from it hold
// objects.
Object* WithButton(const Wiring& wiring, const std::string& path, const std::string& who) {
    Object* object = wiring.Need(path, who);
    if (object->GetButton() == nullptr) {
        throw DataError("data/scene: " + who + " needs a button on \"" + path + "\"");
    }
    return object;
}

// The file must hold exactly the names of kLinks: OnlyKeys refuses extra ones and At needs each
// listed one. An empty or non-web address stops the loading, with the links read before it already
// stored.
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
    // The count matters because the handler below takes every entry other than 0 for Russian; a
    // third language would be stored as that too.
    if (dropdown == nullptr || dropdown->options.size() != kLanguages) {
        throw DataError("data/scene/panels.json: " + std::string(kMenuWho) +
                        " needs a dropdown with two entries (English, Russian) on \"" + kLanguageChoose +
                        "\"");
    }
    menu.LanguageChoose = dropdown;
    Engine& engine = wiring.GetEngine();
    // Appended without removing earlier handlers, so each call of this function on the same
    // dropdown adds one more.
    dropdown->onValueChanged.push_back([&menu, &engine](int entry) {
        const std::string chosen = entry != 0 ? "ru" : "en";
        // With "en" stored, entry 0 gives "en" and returns here, while entry 1 gives "ru" and
        // sends the command. The comparison must come before the click, or restoring the stored
        // choice would count as a new one.
        if (engine.Store().GetString(store_keys::kSelectedLanguage) == chosen) return;
        menu.ButtonClick("LanguageChoose");
    });
}


}  // namespace

// The wish tables are used for their row counts alone; nothing from them is copied into the
// banners.
void WireBanners(const Wiring& wiring, const std::string& dataDir, Banners& banners, const Wish& tables) {
    banners.TimerText = WithText(wiring, kTimerText, kBannersWho);
    // Called for its check that the banner has an image. The result is dropped because Banner
    // holds the object, whose animation is needed as well.
    wiring.NeedImage(kBanner, kBannersWho);
    banners.Banner = wiring.Need(kBanner, kBannersWho);
    if (banners.Banner->GetAnimation() == nullptr ||
        banners.Banner->GetAnimation()->FindClip("BannerAnimation") == nullptr) {
        throw DataError("data/scene/main_screen.json: " + std::string(kBannersWho) +
                        " needs an animation player with the clip \"BannerAnimation\" on \"" + kBanner + "\"");
    }
    // Pushed in order of kind, so the position in ButtonBanner equals the banner kind.
    banners.ButtonBanner.clear();
    for (int kind = 0; kind < kBannerKinds; ++kind) {
        banners.ButtonBanner.push_back(wiring.NeedImage(kBannerButtons + std::to_string(kind), kBannersWho));
    }
    banners.WishShopImage = wiring.NeedImage(kShopWishImage, kBannersWho);
    LoadBannerPictures(wiring, dataDir, tables, banners);
    // Rotation starts at the first set, which exists because LoadBannerPictures refuses an empty
    // list.
    banners.BannerNumber = 0;
    banners.TimerInt = Banners::kSetSeconds;
}

void WireMenu(const Wiring& wiring, const std::string& dataDir, ButtonController& menu) {
    const std::string wishScreen = kWishScreen;
    menu.ThreeStar = wiring.NeedVideo(wishScreen + "/ThreeStar", kMenuWho);
    menu.FourStar = wiring.NeedVideo(wishScreen + "/FourStar", kMenuWho);
    menu.FiveStar = wiring.NeedVideo(wishScreen + "/FiveStar", kMenuWho);
    // The skip button is shown while the falling-star video plays, before
    // the wish screen is; found by its name wherever it is placed.
    menu.Skip = wiring.Need(kSkip, kMenuWho);

    // Before "::" the name menu means the namespace, not the parameter of that name. So
    // menu::kVideos is the number of slots, while plain kVideos in the loop is the table above.
    menu.Video.assign(menu::kVideos, nullptr);
    for (const Slot& video : kVideos) menu.Video[video.index] = wiring.NeedVideoClip(video.name, kMenuWho);
    menu.VideoBackGround = wiring.NeedVideo(kVideoBackGround, kMenuWho);
    menu.ClickForSkip = WithText(wiring, kClickForSkip, kMenuWho);

    menu.Menu.assign(menu::kMenuPanels, nullptr);
    for (const Slot& panel : kPanels) menu.Menu[panel.index] = wiring.Need(panel.name, kMenuWho);
    // Reads the row by its position in kPanels, not by its index field, so that table's order must
    // follow the slot numbers. The disclaimer is the ninth row, so its slot must be 8; a row
    // inserted before it without renumbering would check another panel.
    WithAnimation(wiring, kPanels[menu::kDisclaimerPanel].name,
                  " with the clips \"TibboPanelClose\" and \"TextSkipAnimation\"",
                  {"TibboPanelClose", "TextSkipAnimation"});
    // The collection panels slide in and out.
    for (const std::size_t panel : {menu::kCharactersPanel, menu::kWeaponsPanel}) {
        // The same positional lookup as for the disclaimer: the second and third rows must be
        // slots 1 and 2.
        WithAnimation(wiring, kPanels[panel].name,
                      " with the clips \"CharacterPanelOpen\" and \"CharacterPanelClose\"",
                      {"CharacterPanelOpen", "CharacterPanelClose"});
    }
    // The slots are filled one by one, not from a table, so a screen added to the slots stays null
    // until it gets a line here. The unqualified names are object paths, the qualified ones slot
    // numbers.
    menu.CanvasMenu.assign(menu::kScreens, nullptr);
    menu.CanvasMenu[menu::kMainScreen] = wiring.Need(kMainScreen, kMenuWho);
    menu.CanvasMenu[menu::kWishScreen] = wiring.Need(kWishScreen, kMenuWho);
    menu.CanvasMenu[menu::kKitchenScreen] = wiring.Need(kKitchenScreen, kMenuWho);

    menu.Splash = Sounds(wiring, kSplashes);
    menu.Click = Sounds(wiring, kClicks);
    menu.Close = Sounds(wiring, kCloses);
    menu.Sound = wiring.NeedSound(kMenuSound, kMenuWho);

    menu.ReviewGamePanel = wiring.Need(kReviewGamePanel, kMenuWho);
    menu.ReviewGameButton = WithButton(wiring, std::string(kMenuButtons) + "/ReviewGameButton", kMenuWho);
    menu.SettingsButton = WithButton(wiring, std::string(kMenuButtons) + "/SettingsButton", kMenuWho);
    WireLanguageChoose(wiring, menu);

    // The advertising bonus: the wallet's plus button, its confirmation and
    // the wallet's animation that shows and hides the confirmation.
    menu.ADBonusButton = WithButton(wiring, "Wallet/PlusAurelites", kMenuWho);
    menu.AdTriggerZone = WithButton(wiring, "Wallet/AdConfirm", kMenuWho);
    // This field holds the animation player itself, not the object. It cannot be null, as
    // WithAnimation has already thrown if the player or either clip is missing.
    menu.ADBonusAnim = WithAnimation(wiring, "Wallet", " with the clips \"ADConfirm\" and \"CloseADConfirm\"",
                                     {"ADConfirm", "CloseADConfirm"})
                           ->GetAnimation();

    menu.WishMenuClosePanels.clear();
    for (const std::string& path : kWishMenuClosePanels) menu.WishMenuClosePanels.push_back(wiring.Need(path, kMenuWho));

    LoadLinks(dataDir, menu);
}

}  // namespace wd
