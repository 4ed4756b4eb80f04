/*
 * Carries the player's progress between the live game objects and the key-value store, and puts
 * the chosen language into their texts and banner pictures. Load translates first, then restores
 * the kitchen, collection, wallet and counters, and finally redraws what depends on them. Save
 * walks the same objects with the same key builders, so a key changed on one side alone loses its
 * value. The ranges in store_keys decide which stored numbers are believed, both here and when a
 * backup is read. After ClearProgress, Save does nothing until the next Load.
 */
#include "save/save_manager.h"

#include <initializer_list>
#include <limits>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "kitchen/buy_cook_panel.h"
#include "kitchen/cook_controller.h"
#include "localisation/languages_controller.h"
#include "localisation/languages_manager.h"
#include "menu/button_controller.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/widget_steps.h"
#include "records/collection.h"
#include "records/history.h"
#include "reveal/characters_splash.h"
#include "shop/banners.h"
#include "shop/shop_wish.h"
#include "wish/banner_kind.h"
#include "wish/my_money.h"
#include "wish/wish.h"

namespace wd {

namespace store_keys {

namespace {
std::string Number(std::size_t value) { return std::to_string(value); }
}  // namespace

// The word between the numbers keeps them apart: group 1, entry 23 and group 12, entry 3 would
// otherwise both end in "123". RangeOf matches the same pattern, so the two must change together.
std::string CharacterPlusAurelites(std::size_t group, std::size_t entry) {
    return "CharacterPlusAurelites" + Number(group) + "Index" + Number(entry);
}
std::string CharacterLevel(std::size_t group, std::size_t entry) {
    return "CharacterC_Count" + Number(group) + "Index" + Number(entry);
}
std::string FourWeaponPlusAurelites(std::size_t entry) { return "FourWeaponPlusAurelites" + Number(entry); }
std::string FourWeaponLevel(std::size_t entry) { return "FourWeaponC_Count" + Number(entry); }
std::string FiveWeaponPlusAurelites(std::size_t entry) { return "FiveWeaponPlusAurelites" + Number(entry); }
std::string FiveWeaponLevel(std::size_t entry) { return "FiveWeaponC_Count" + Number(entry); }
// `quality` is "Bad", "Good" or "Best"; RangeOf knows the key only with one of these endings.
std::string DishCount(std::size_t dish, const char* quality) { return "DishesCount" + Number(dish) + quality; }
std::string DishUnlocked(std::size_t dish) { return "DishesUnlocked" + Number(dish); }
// The spelling is part of the saved data: correcting it would leave the counts in existing saves
// unread.
std::string IngredientCount(std::size_t ingredient) { return "IngridientsCount" + Number(ingredient); }
std::string RecipeCount(std::size_t recipe) { return "ReceptsCount" + Number(recipe); }

namespace {

// Whether `text` from `at` on starts with a plain decimal index (no sign, no
// leading zero); moves `at` past it.
bool SkipIndex(const std::string& text, std::size_t& at) {
    // `at` moves past the digits even when the answer is false; Built gives up at once in that
    // case, so the moved position is not used.
    const std::size_t begin = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    // Accepts "0", "7" and "10", and refuses no digits at all or "07". The key builders use
    // std::to_string, which never writes a leading zero.
    return at > begin && (at - begin == 1 || text[begin] != '0');
}

// Whether `key` is built from `parts`, where "#" stands for an index.
bool Built(const std::string& key, std::initializer_list<const char*> parts) {
    // For "DishesCount12Bad" and the parts "DishesCount", "#", "Bad", `at` goes from 0 to 11, 13
    // and 16, the length of the key, so it matches.
    std::size_t at = 0;
    for (const char* part : parts) {
        if (std::string_view(part) == "#") {
            if (!SkipIndex(key, at)) return false;
            continue;
        }
        const std::size_t length = std::char_traits<char>::length(part);
        // `at` never exceeds the key's length, so compare does not throw; when fewer characters
        // are left than the part has, they simply compare unequal.
        if (key.compare(at, length, part) != 0) return false;
        at += length;
    }
    // Anything left over refuses the key: "DishesCount1Badly" is not a dish count.
    return at == key.size();
}

// Both ends are allowed values. Equal ends mean a mark that has a single possible value.
struct Range {
    long long least;
    long long most;
};

// The limit of the int fields that the values are loaded into. ValueProblem also takes it as a
// sign that there is no upper limit worth naming.
constexpr long long kMostInt = std::numeric_limits<int>::max();

// The values the game can hold under `key`; nothing for a key it does not know.
std::optional<Range> RangeOf(const std::string& key) {
    constexpr Range kAmount{0, kMostInt};
    constexpr Range kMark{1, 1};
    // The banner number is only held to 0 or more here; LoadBannerSet compares it with the number
    // of sets there are.
    for (const char* amount : {kAurelites, kStandartGacha, kEventGacha, kIngridientsPoint, kBannerNumber}) {
        if (key == amount) return kAmount;
    }
    if (key == kRated) return kMark;
    if (key == kLegendaryGarant) return Range{0, Wish::kEventPity};
    if (key == kLegendaryWeapon) return Range{0, Wish::kWeaponPity};
    if (key == kStandartLegendary) return Range{0, Wish::kStandardPity};
    // Past the 4-star pity only while every wish is a 5-star; not even a
    // whole pity's worth of them comes in a row (a 5-star is at most about
    // one draw in four once its counter is back at 0).
    if (key == kRareGarant) return Range{0, Wish::kRarePity + Wish::kEventPity};
    if (Built(key, {"CharacterPlusAurelites", "#", "Index", "#"}) || Built(key, {"FourWeaponPlusAurelites", "#"}) ||
        Built(key, {"FiveWeaponPlusAurelites", "#"})) {
        // Starts at 1 because Save leaves out entries whose income is 0, so a stored 0 cannot come
        // from the game.
        return Range{1, kMostInt};
    }
    if (Built(key, {"CharacterC_Count", "#", "Index", "#"}) || Built(key, {"FourWeaponC_Count", "#"}) ||
        Built(key, {"FiveWeaponC_Count", "#"})) {
        // Level 0 is valid: it is an owned entry without further copies, which RestoreEntry does
        // not mark as a duplicate.
        return Range{0, Collection::kMaxLevel};
    }
    if (Built(key, {"DishesCount", "#", "Bad"}) || Built(key, {"DishesCount", "#", "Good"}) ||
        Built(key, {"DishesCount", "#", "Best"}) || Built(key, {"IngridientsCount", "#"}) ||
        Built(key, {"ReceptsCount", "#"})) {
        return kAmount;
    }
    if (Built(key, {"DishesUnlocked", "#"})) return kMark;
    return std::nullopt;
}

}  // namespace

// Returns an empty text when the value is fine or the key is unknown, otherwise the end of a
// sentence for the caller's message.
std::string ValueProblem(const std::string& key, long long value) {
    const std::optional<Range> range = RangeOf(key);
    if (!range || (value >= range->least && value <= range->most)) return "";
    // The single-value case has to come first to get its own wording. 5 for "DishesUnlocked2"
    // gives "it must be 1", and -3 for a dish count gives "it must be 0 or more".
    if (range->least == range->most) return "it must be " + std::to_string(range->least);
    if (range->most == kMostInt) return "it must be " + std::to_string(range->least) + " or more";
    return "it must be from " + std::to_string(range->least) + " to " + std::to_string(range->most);
}

}  // namespace store_keys

namespace {

// The four-star weapons of the collection that mirror the catalogue start
// here; the entries before them keep the names the scene gives them.
constexpr std::size_t kFirstMirroredFourStarWeapon = 30;

std::string Numbered(const char* word, std::size_t position) {
    return word + std::to_string(position);
}

// Answers null for any index outside the list, so callers can pass banner kinds and sets without
// checking them against each list.
const Picture* PictureAt(const std::vector<const Picture*>& pictures, int index) {
    if (index < 0 || index >= static_cast<int>(pictures.size())) return nullptr;
    return pictures[static_cast<std::size_t>(index)];
}

// Restores one saved collection entry: its income and level, its level
// text, its cover taken off.
template <typename Entry>
void RestoreEntry(Entry& entry, int plusAurelites, int level, const char* levelPrefix) {
    // Called only for entries with a stored income. The level text joins prefix and level, such as
    // "C2" for a character and "P2" for a weapon.
    entry.PlusAurelites = plusAurelites;
    entry.C = level;
    entry.ConstaText->text = levelPrefix + std::to_string(level);
    entry.Locked->SetActive(false);
    // Only ever raised here: at level 0 the flag keeps the value it had.
    if (level > 0) entry.Dublicate = true;
}

}  // namespace

SaveManager::SaveManager(Engine& engine) : engine_(engine) {}

KeyValueStore& SaveManager::Store() const { return engine_.Store(); }

// A missing key gives nothing silently, since a new game has none; an unusable value gives nothing
// with a line in the log. `checked` switches off only the test against the game's own ranges, not
// those for type and size.
std::optional<int> SaveManager::StoredInt(const std::string& key, bool checked) const {
    const auto& values = Store().All();
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    const long long* number = std::get_if<long long>(&found->second);
    if (number == nullptr) {
        engine_.Logger().Error("The saved value \"" + key + "\" is not a number: it is not loaded");
        return std::nullopt;
    }
    // Needed besides ValueProblem, which has no objection to unknown keys: the cast at the end
    // must see only numbers that fit an int.
    if (*number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
        engine_.Logger().Error("The saved value \"" + key + "\" (" + std::to_string(*number) +
                               ") is out of range: it is not loaded");
        return std::nullopt;
    }
    if (const std::string problem = store_keys::ValueProblem(key, *number); checked && !problem.empty()) {
        engine_.Logger().Error("The saved value \"" + key + "\" (" + std::to_string(*number) +
                               ") is not one the game can have (" + problem + "): it is not loaded");
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

// Leaves the field alone when nothing usable is stored, so the value the scene gave it stays as
// the default.
void SaveManager::LoadInt(const char* key, int& field) const {
    if (const std::optional<int> value = StoredInt(key)) field = *value;
}

std::string SaveManager::StoredLanguage() const {
    return Store().GetString(store_keys::kSelectedLanguage, "");
}

// ---------------------------------------------------------------------------
// The load

void SaveManager::Load() {
    // Lifts the block that ClearProgress put on saving.
    cleared_ = false;
    KeyValueStore& store = Store();
    for (const std::string& problem : store.ReadProblems()) engine_.Logger().Error(problem);
    // Done before anything reads the language: ShowStoredLanguage and BannersUpdate act only on
    // "en" and "ru".
    if (!store.HasKey(store_keys::kSelectedLanguage)) {
        store.SetString(store_keys::kSelectedLanguage, "en");
    }
    LoadTranslate();
    ShowStoredLanguage();
    LoadKitchen();
    // Unlike the fields read through LoadInt, this one becomes 0 when nothing is stored, whatever
    // the scene gave it.
    myMoney->IngridientsMoney = StoredInt(store_keys::kIngridientsPoint).value_or(0);
    LoadCollection();
    LoadWalletAndCounters();
    // Has to follow LoadWalletAndCounters, which restores the banner set whose pictures are shown
    // here.
    BannersUpdate();
    // LoadTranslate already ran this and PlusAurelites, but before the wallet and the collection
    // were restored. They run again so that the texts and sums show the loaded values.
    myMoney->UpdateInfo();
    collection->Bonus = 1.0f;
    collection->PlusAurelites();

    // From now on the pause and quit notifications save what the player has.
    if (!listening_) {
        // Load can run more than once, for instance from the console; without the flag each run
        // would add another save to every pause and quit. The handlers keep `this`, so the manager
        // must outlive the notifications.
        listening_ = true;
        engine_.onPause.push_back([this] { Save(); });
        engine_.onQuit.push_back([this] { Save(); });
    }
}

void SaveManager::ShowStoredLanguage() {
    const std::string language = StoredLanguage();
    // The numbers are positions in the dropdown, so its entries must stay in the order English,
    // Russian. Any other language leaves the dropdown as it is.
    int entry = -1;
    if (language == "en") entry = 0;
    if (language == "ru") entry = 1;
    if (entry < 0) return;
    // Showing the stored choice is not the player choosing: the dropdown's
    // listeners (the "LanguageChoose" command) are not told.
    Dropdown& dropdown = *buttonController->LanguageChoose;
    std::vector<std::function<void(int)>> listeners = std::move(dropdown.onValueChanged);
    dropdown.onValueChanged.clear();
    // Runs while the listener list is empty; the listeners go back only afterwards.
    dropdown.SetValue(entry);
    dropdown.onValueChanged = std::move(listeners);
}

// Keys carry the position in each list, so inserting or reordering dishes, ingredients or recipes
// would hand saved counts to other items. An item added at the end has no key yet and keeps the
// scene's value.
void SaveManager::LoadKitchen() {
    CookController& kitchen = *cookController;
    for (std::size_t d = 0; d < kitchen.dishes.size(); ++d) {
        CookController::Dish& dish = kitchen.dishes[d];
        LoadInt(store_keys::DishCount(d, "Bad").c_str(), dish.countDishes.BadDish);
        LoadInt(store_keys::DishCount(d, "Good").c_str(), dish.countDishes.GoodDish);
        LoadInt(store_keys::DishCount(d, "Best").c_str(), dish.countDishes.BestDish);
        // Only the presence counts: an unlocked dish never locks again.
        if (Store().HasKey(store_keys::DishUnlocked(d))) dish.Unlocked = true;
    }
    for (std::size_t i = 0; i < kitchen.ingridients.size(); ++i) {
        LoadInt(store_keys::IngredientCount(i).c_str(), kitchen.ingridients[i].count);
    }
    for (std::size_t r = 0; r < kitchen.recept.size(); ++r) {
        LoadInt(store_keys::RecipeCount(r).c_str(), kitchen.recept[r].Count);
    }
}

// The income key decides whether an entry is owned: without it the entry stays as the scene has
// it, and a stored level alone is not looked at.
void SaveManager::LoadCollection() {
    for (std::size_t g = 0; g < collection->characters.size(); ++g) {
        std::vector<Collection::ShablonCharacter>& group = collection->characters[g].characters;
        for (std::size_t n = 0; n < group.size(); ++n) {
            const std::optional<int> income = StoredInt(store_keys::CharacterPlusAurelites(g, n));
            if (!income) continue;
            // A missing or refused level counts as 0, so the entry is still restored with its
            // income.
            const int level = StoredInt(store_keys::CharacterLevel(g, n)).value_or(0);
            RestoreEntry(group[n], *income, level, "C");
        }
    }
    std::vector<Collection::Shablon>& four = collection->weapons.FourStarWeapon;
    for (std::size_t j = 0; j < four.size(); ++j) {
        const std::optional<int> income = StoredInt(store_keys::FourWeaponPlusAurelites(j));
        if (!income) continue;
        RestoreEntry(four[j], *income, StoredInt(store_keys::FourWeaponLevel(j)).value_or(0), "P");
    }
    std::vector<Collection::Shablon>& five = collection->weapons.FiveStarWeapon;
    for (std::size_t k = 0; k < five.size(); ++k) {
        const std::optional<int> income = StoredInt(store_keys::FiveWeaponPlusAurelites(k));
        if (!income) continue;
        RestoreEntry(five[k], *income, StoredInt(store_keys::FiveWeaponLevel(k)).value_or(0), "P");
    }
}

void SaveManager::LoadWalletAndCounters() {
    LoadInt(store_keys::kAurelites, myMoney->Aurelites);
    LoadInt(store_keys::kStandartGacha, myMoney->StandartGacha);
    LoadInt(store_keys::kEventGacha, myMoney->EventGacha);
    LoadInt(store_keys::kRareGarant, wish->RareGarant);
    LoadInt(store_keys::kLegendaryGarant, wish->LegendaryGarant);
    LoadInt(store_keys::kLegendaryWeapon, wish->LegendaryWeapon);
    LoadInt(store_keys::kStandartLegendary, wish->StandartLegendary);
    // Kept apart from the LoadInt calls because a valid number may still name a set that does not
    // exist.
    LoadBannerSet();
}

void SaveManager::LoadBannerSet() {
    // Checked against the banner tables below, with a message of its own.
    const std::optional<int> stored = StoredInt(store_keys::kBannerNumber, false);
    if (!stored) return;
    const int sets = static_cast<int>(banners->currentBanners.size());
    // With three sets, 0 to 2 are accepted. Otherwise BannerNumber keeps its present value, which
    // is the one the message names.
    if (*stored < 0 || *stored >= sets) {
        engine_.Logger().Error("The saved banner set " + std::to_string(*stored) + " is not one of the " +
                               std::to_string(sets) + " banner sets: banner set " +
                               std::to_string(banners->BannerNumber) + " is shown instead");
        return;
    }
    banners->BannerNumber = *stored;
}

// ---------------------------------------------------------------------------
// Saving

bool SaveManager::Save() {
    // Without this a pause or quit between ClearProgress and the reload would write the old
    // progress back from the live objects. It returns true because nothing has failed.
    if (cleared_) return true;  // the scene is about to start again from an empty store
    KeyValueStore& store = Store();
    for (std::size_t g = 0; g < collection->characters.size(); ++g) {
        const std::vector<Collection::ShablonCharacter>& group = collection->characters[g].characters;
        for (std::size_t n = 0; n < group.size(); ++n) {
            // An income of 0 means the entry is not owned. It gets no key, and the missing key is
            // what keeps it locked at the next load.
            if (group[n].PlusAurelites == 0) continue;
            store.SetInt(store_keys::CharacterPlusAurelites(g, n), group[n].PlusAurelites);
            store.SetInt(store_keys::CharacterLevel(g, n), group[n].C);
        }
    }
    const std::vector<Collection::Shablon>& four = collection->weapons.FourStarWeapon;
    for (std::size_t j = 0; j < four.size(); ++j) {
        if (four[j].PlusAurelites == 0) continue;
        store.SetInt(store_keys::FourWeaponPlusAurelites(j), four[j].PlusAurelites);
        store.SetInt(store_keys::FourWeaponLevel(j), four[j].C);
    }
    const std::vector<Collection::Shablon>& five = collection->weapons.FiveStarWeapon;
    for (std::size_t k = 0; k < five.size(); ++k) {
        if (five[k].PlusAurelites == 0) continue;
        store.SetInt(store_keys::FiveWeaponPlusAurelites(k), five[k].PlusAurelites);
        store.SetInt(store_keys::FiveWeaponLevel(k), five[k].C);
    }
    const CookController& kitchen = *cookController;
    for (std::size_t d = 0; d < kitchen.dishes.size(); ++d) {
        const CookController::Dish& dish = kitchen.dishes[d];
        // Counts are written even at 0, so that a stock used up since the last save replaces the
        // older, higher number.
        store.SetInt(store_keys::DishCount(d, "Bad"), dish.countDishes.BadDish);
        store.SetInt(store_keys::DishCount(d, "Good"), dish.countDishes.GoodDish);
        store.SetInt(store_keys::DishCount(d, "Best"), dish.countDishes.BestDish);
        // Written only when true: LoadKitchen looks for the key and not its value, so a stored 0
        // would unlock the dish.
        if (dish.Unlocked) store.SetInt(store_keys::DishUnlocked(d), 1);
    }
    for (std::size_t i = 0; i < kitchen.ingridients.size(); ++i) {
        store.SetInt(store_keys::IngredientCount(i), kitchen.ingridients[i].count);
    }
    for (std::size_t r = 0; r < kitchen.recept.size(); ++r) {
        store.SetInt(store_keys::RecipeCount(r), kitchen.recept[r].Count);
    }
    store.SetInt(store_keys::kIngridientsPoint, myMoney->IngridientsMoney);
    store.SetInt(store_keys::kAurelites, myMoney->Aurelites);
    store.SetInt(store_keys::kStandartGacha, myMoney->StandartGacha);
    store.SetInt(store_keys::kEventGacha, myMoney->EventGacha);
    store.SetInt(store_keys::kRareGarant, wish->RareGarant);
    store.SetInt(store_keys::kLegendaryGarant, wish->LegendaryGarant);
    store.SetInt(store_keys::kLegendaryWeapon, wish->LegendaryWeapon);
    store.SetInt(store_keys::kStandartLegendary, wish->StandartLegendary);
    store.SetInt(store_keys::kBannerNumber, banners->BannerNumber);

    // The calls above only set values in the store; this one writes them out. The pause and quit
    // handlers ignore the result, so for them the log line is the only sign of a failure.
    if (!store.Save()) {
        engine_.Logger().Error("The game could not be saved: " + store.LastError());
        return false;
    }
    return true;
}

// The order matters: the emptied store is written first, then saving is blocked, and only then is
// the reload asked for. The language goes with the rest, so a Load from the empty store starts in
// English.
void SaveManager::ClearProgress() {
    KeyValueStore& store = Store();
    store.DeleteAll();
    // A failed write is logged but does not stop the reset.
    if (!store.Save()) {
        engine_.Logger().Error("The cleared progress could not be written: " + store.LastError());
    }
    cleared_ = true;
    engine_.RequestReload();
}

// ---------------------------------------------------------------------------
// The banner pictures

void SaveManager::BannersUpdate() {
    Banners& shown = *banners;
    const int set = shown.BannerNumber;
    const int kind = shown.ButtonNumber;
    // The set and the kind are plain fields: a set outside the table leaves
    // the event pictures as they are.
    const Banners::CurrentBanner* record =
        set >= 0 && set < static_cast<int>(shown.currentBanners.size())
            ? &shown.currentBanners[static_cast<std::size_t>(set)]
            : nullptr;
    // The wiring gives Banners one button per banner kind.
    const auto button = [&shown](int index) -> Image& {
        return *shown.ButtonBanner[static_cast<std::size_t>(index)];
    };
    Object& big = *shown.Banner;

    if (record != nullptr) {
        // Only the event buttons depend on the set; the standard one gets its picture separately
        // below.
        for (int i = 0; i < kEventBannerKinds; ++i) {
            button(i).picture = PictureAt(record->ButtonBannerNotActive, i);
        }
    }
    button(kStandardBanner).picture = shown.ButtonNotActive;

    const std::string language = StoredLanguage();
    // Handled before the test for a missing record, because the standard banner's pictures belong
    // to no set and can be shown even when BannerNumber is outside the table.
    if (kind == kStandardBanner) {
        button(kStandardBanner).picture = shown.ButtonActive;
        // A language other than these two leaves the large picture as it was.
        if (language == "en") SetPicture(big, shown.En);
        if (language == "ru") SetPicture(big, shown.Ru);
        return;
    }
    if (record == nullptr) return;
    // `button` indexes without a check of its own, so the kind is tested first; PictureAt deals
    // with a bad index by itself.
    if (IsBannerKind(kind)) button(kind).picture = PictureAt(record->ButtonBannerActive, kind);
    if (language == "en") SetPicture(big, PictureAt(record->Eng, kind));
    if (language == "ru") SetPicture(big, PictureAt(record->Ru, kind));
}

// ---------------------------------------------------------------------------
// The translations

void SaveManager::LoadTranslate() {
    // Runs ahead of the first Fill, since each Fill asks this same manager for its text.
    languagesManager->TextToDownload();

    WishButtonWords();
    KitchenTexts();
    CatalogueNames();
    HistoryTexts();
    StandardCharacters();
    ShopTexts();
    ItemWords();
    CollectionNames();
    // Has to follow CollectionNames: the cards copy the names it has just put into the collection.
    BonusCardNames();
    myMoney->UpdateInfo();
    StandardWeapons();
    // The names and pools the roll draws from by name have just changed.
    wish->TablesChanged();
    TranslateTextWidgets();
}

// Puts the text for `key` into `field`, or the remembered English when the current language has
// none. A field reading "Sword" at first may turn Russian, and goes back to "Sword" under a
// language without that key. Fields are remembered by address, so a string must stay where it is
// between calls.
void SaveManager::Fill(const std::string& key, std::string& field) {
    // try_emplace copies the field only on its first visit; later calls find the stored text and
    // do not overwrite it with a translation.
    std::string& english = englishTexts_.try_emplace(&field, field).first->second;
    if (std::optional<std::string> text = languagesManager->GetTraduction(key)) {
        // Copied before the next line moves the text away. The English table thus replaces the
        // scene's wording as the fallback.
        if (languagesManager->InEnglish()) english = *text;
        field = std::move(*text);
    } else {
        field = english;
    }
}

void SaveManager::WishButtonWords() {
    Fill("WISHONE", myMoney->WishOne);
    Fill("WISHMORE", myMoney->WishMore);
}

void SaveManager::KitchenTexts() {
    // Indexed directly, so the panel must have at least one text; the lists below may be empty.
    Fill("DESCRIPTIONRECEPT", buyCookPanel->TranslateText[0]);
    CookController& kitchen = *cookController;
    for (std::size_t i = 0; i < kitchen.TranslateCookResult.size(); ++i) {
        Fill(Numbered("TRANSLATECOOKRESULT", i), kitchen.TranslateCookResult[i]);
    }
    for (std::size_t i = 0; i < kitchen.TranslateFilter.size(); ++i) {
        Fill(Numbered("COOKCONTROLLERTRANSLATEFILTER", i), kitchen.TranslateFilter[i]);
    }
    for (std::size_t i = 0; i < kitchen.TranslateText.size(); ++i) {
        Fill(Numbered("COOKCONTROLLERTRANSLATETEXT", i), kitchen.TranslateText[i]);
    }
    for (std::size_t i = 0; i < kitchen.CharacterBonusText.size(); ++i) {
        std::vector<std::string>& texts = kitchen.CharacterBonusText[i].Text;
        for (std::size_t j = 0; j < texts.size(); ++j) {
            // Two numbers make one key: bonus 2, text 0 is "CHARACTERBONUS2TEXT0".
            Fill(Numbered("CHARACTERBONUS", i) + Numbered("TEXT", j), texts[j]);
        }
    }
    for (std::size_t i = 0; i < kitchen.textForbonus.size(); ++i) {
        std::vector<std::string>& texts = kitchen.textForbonus[i].TextBonus;
        for (std::size_t j = 0; j < texts.size(); ++j) {
            // The group's number comes first here too: group 1, text 3 is "TEXT1FORBONUS3".
            Fill(Numbered("TEXT", i) + Numbered("FORBONUS", j), texts[j]);
        }
    }
    for (std::size_t i = 0; i < kitchen.dishes.size(); ++i) Fill(Numbered("DISHNAME", i), kitchen.dishes[i].Name);
    for (std::size_t i = 0; i < kitchen.ingridients.size(); ++i) {
        Fill(Numbered("INGRIDIENT", i), kitchen.ingridients[i].Name);
        Fill(Numbered("DESCRIPTIONINGRIDIENT", i), kitchen.ingridients[i].Description);
    }
    for (std::size_t i = 0; i < kitchen.recept.size(); ++i) Fill(Numbered("RECEPTNAME", i), kitchen.recept[i].Name);
}

// CollectionNames, StandardCharacters and StandardWeapons use some of these same keys. Names are
// compared between these lists, so a position must mean the same item in each.
void SaveManager::CatalogueNames() {
    CharactersSplash& catalogue = *charactersSplash;
    for (std::size_t i = 0; i < catalogue.threeStarWeapons.size(); ++i) {
        Fill(Numbered("THREEWEAPON", i), catalogue.threeStarWeapons[i].WeaponName);
    }
    for (std::size_t i = 0; i < catalogue.fourStarWeapons.size(); ++i) {
        Fill(Numbered("FOURSTARWEAPON", i), catalogue.fourStarWeapons[i].WeaponName);
    }
    for (std::size_t i = 0; i < catalogue.fiveStarWeapons.size(); ++i) {
        Fill(Numbered("FIVESTARWEAPON", i), catalogue.fiveStarWeapons[i].WeaponName);
    }
    for (std::size_t i = 0; i < catalogue.fourStarCharacters.size(); ++i) {
        Fill(Numbered("FOURSTARCHARACTER", i), catalogue.fourStarCharacters[i].CharacterName);
    }
    for (std::size_t i = 0; i < catalogue.fiveStarCharacters.size(); ++i) {
        Fill(Numbered("FIVESTARCHARACTER", i), catalogue.fiveStarCharacters[i].CharacterName);
    }
}

void SaveManager::HistoryTexts() {
    for (std::size_t i = 0; i < history->Wish.size(); ++i) Fill(Numbered("WISHHISTORY", i), history->Wish[i]);
}

void SaveManager::StandardCharacters() {
    const std::vector<int>& positions = wish->StandardCharacterPositions;
    std::vector<std::string>& pool = wish->StandartCharacters;
    // Only grows the pool. It happens before the first Fill below, because growing can move the
    // strings whose addresses Fill remembers.
    if (pool.size() < positions.size()) pool.resize(positions.size());
    for (std::size_t slot = 0; slot < positions.size(); ++slot) {
        // The key comes from the catalogue position, not the slot: if slot 0 holds position 5, it
        // takes "FIVESTARCHARACTER5", the name of catalogue entry 5.
        Fill(Numbered("FIVESTARCHARACTER", static_cast<std::size_t>(positions[slot])), pool[slot]);
    }
}

void SaveManager::ShopTexts() {
    Fill("STANDARTWISH", shopWish->StandartWishName);
    Fill("EVENTWISH", shopWish->EventWishName);
}

void SaveManager::ItemWords() {
    Fill("CHARACTER", wish->CharacterString);
    Fill("WEAPON", wish->WeaponString);
}

void SaveManager::CollectionNames() {
    Collection& owned = *collection;
    Fill("MIN", owned.Min);
    // The same keys as the catalogue's, so that a dropped item finds its
    // entry by name.
    if (!owned.characters.empty()) {
        // Group 0 holds the five-star characters and group 1 the four-star ones; the size tests
        // let a collection without them pass.
        std::vector<Collection::ShablonCharacter>& five = owned.characters[0].characters;
        for (std::size_t i = 0; i < five.size(); ++i) Fill(Numbered("FIVESTARCHARACTER", i), five[i].Name);
    }
    if (owned.characters.size() > 1) {
        std::vector<Collection::ShablonCharacter>& four = owned.characters[1].characters;
        for (std::size_t i = 0; i < four.size(); ++i) Fill(Numbered("FOURSTARCHARACTER", i), four[i].Name);
    }
    std::vector<Collection::Shablon>& fiveWeapons = owned.weapons.FiveStarWeapon;
    for (std::size_t i = 0; i < fiveWeapons.size(); ++i) {
        Fill(Numbered("FIVESTARWEAPON", i), fiveWeapons[i].Name);
    }
    // The first four-star weapon entries keep the names the scene gives
    // them; the ones after them mirror the catalogue.
    std::vector<Collection::Shablon>& fourWeapons = owned.weapons.FourStarWeapon;
    // Entry 30 takes "FOURSTARWEAPON0" and entry 34 takes "FOURSTARWEAPON4". With 30 entries or
    // fewer the loop does not run.
    for (std::size_t i = kFirstMirroredFourStarWeapon; i < fourWeapons.size(); ++i) {
        Fill(Numbered("FOURSTARWEAPON", i - kFirstMirroredFourStarWeapon), fourWeapons[i].Name);
    }
    // The income labels carry the word for minute: redraw them in the new
    // language now rather than at the next copy. This only recomputes the
    // sums and texts; nothing is paid.
    owned.PlusAurelites();
}

// Pairs cards with characters by their Index fields, not by position. A card without a match keeps
// its text, and if several characters match, the last one found gives the name.
void SaveManager::BonusCardNames() {
    for (CookController::CharacterBonus& card : cookController->characterBonus) {
        for (const Collection::Character& group : collection->characters) {
            for (const Collection::ShablonCharacter& character : group.characters) {
                if (character.Index == card.Index) card.Name->text = character.Name;
            }
        }
    }
}

// Slot i takes the name of five-star weapon i, so the pool always stands for the first weapons of
// that catalogue list.
void SaveManager::StandardWeapons() {
    std::vector<std::string>& pool = wish->StandartBanner;
    for (std::size_t i = 0; i < pool.size(); ++i) Fill(Numbered("FIVESTARWEAPON", i), pool[i]);
}

void SaveManager::TranslateTextWidgets() {
    // The wiring attaches a TextTranslator to every object it lists.
    LanguagesController& translator = *languagesController;
    for (Object* object : translator.TextToTranslate) translator.TranslatorOf(object)->ApplyTranslation();
}

// Publishes the wired references and the commands that may be run by name. Each command refuses
// arguments before it does anything.
void SaveManager::Register(Automation& console) {
    const std::string name = "SaveManager";
    console.Reference(name, "collection", collection, "Collection");
    console.Reference(name, "myMoney", myMoney, "MyMoney");
    console.Reference(name, "wish", wish, "Wish");
    console.Reference(name, "banners", banners, "Banners");
    console.Reference(name, "charactersSplash", charactersSplash, "CharactersSplash");
    console.Reference(name, "languagesController", languagesController, "LanguagesController");
    console.Reference(name, "languagesManager", languagesManager, "LanguagesManager1");
    console.Reference(name, "shopWish", shopWish, "ShopWish");
    console.Reference(name, "history", history, "History");
    console.Reference(name, "buttonController", buttonController, "ButtonController");
    console.Reference(name, "cookController", cookController, "CookController");
    console.Reference(name, "buyCookPanel", buyCookPanel, "BuyCookPanel");
    // Holds its own copy of `name`, and the commands hold copies of the lambda, because they run
    // after Register has returned.
    const auto noArguments = [name](const std::string& operation, const std::vector<std::string>& args) {
        if (!args.empty()) throw AutomationError(name + "." + operation + " takes no arguments");
    };
    console.Op(name, "Load", [this, noArguments](const std::vector<std::string>& args) {
        noArguments("Load", args);
        Load();
    });
    console.Op(name, "Save", [this, noArguments](const std::vector<std::string>& args) {
        noArguments("Save", args);
        // Turns the false result into an error for the console. After ClearProgress Save returns
        // true without writing, so no error is raised then.
        if (!Save()) throw AutomationError("the game could not be saved: " + Store().LastError());
    });
    console.Op(name, "BannersUpdate", [this, noArguments](const std::vector<std::string>& args) {
        noArguments("BannersUpdate", args);
        BannersUpdate();
    });
    console.Op(name, "LoadTranslate", [this, noArguments](const std::vector<std::string>& args) {
        noArguments("LoadTranslate", args);
        LoadTranslate();
    });
    console.Op(name, "ClearProgress", [this, noArguments](const std::vector<std::string>& args) {
        noArguments("ClearProgress", args);
        ClearProgress();
    });
}

}  // namespace wd
