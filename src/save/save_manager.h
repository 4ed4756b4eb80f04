// The saved state: the one place where the game meets the key-value store,
// and the one list of the store's keys.
//
// At scene start Load() puts every saved value back into the controller
// that owns it and redraws what depends on it; Save() writes the values back
// when the game is paused or quits. Nothing else is kept: the history, the
// selected banner, the countdown, running buffs and the income factor start
// afresh with every scene.
//
// LoadTranslate() switches the whole game to the stored language: it reloads
// the language file and pours its texts, by key, into the fields of the
// controllers, redraws the wallet and translates every text widget that
// carries a TextTranslator.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace wd {

class Automation;
class Banners;
class ButtonController;
class BuyCookPanel;
class CharactersSplash;
class Collection;
class CookController;
class Engine;
class History;
class KeyValueStore;
class LanguagesController;
class LanguagesManager1;
class MyMoney;
class ShopWish;
class Wish;

// Every key of the key-value store. A numbered key is its parts written one
// after the other, each number in plain decimal (CharacterPlusAurelites1Index12).
namespace store_keys {
// The chosen language code, "en" or "ru" (a string).
inline constexpr const char* kSelectedLanguage = "SelectedLanguage_";
// The wallet.
inline constexpr const char* kAurelites = "MyAurelites";
inline constexpr const char* kStandartGacha = "StandartGacha";
inline constexpr const char* kEventGacha = "EventGacha";
inline constexpr const char* kIngridientsPoint = "MyIngridientsPoint";
// The wish's pity counters.
inline constexpr const char* kRareGarant = "RareGarant";
inline constexpr const char* kLegendaryGarant = "LegendaryGarant";
inline constexpr const char* kLegendaryWeapon = "LegendaryWeapon";
inline constexpr const char* kStandartLegendary = "StandartLegendary";
// The current banner set.
inline constexpr const char* kBannerNumber = "BannerNumber";
// Present (value 1) once the game was rated.
inline constexpr const char* kRated = "Rated";

// Character n of rarity group g of the collection: its income (its presence
// marks the character as owned) and its constellation level.
std::string CharacterPlusAurelites(std::size_t group, std::size_t entry);
std::string CharacterLevel(std::size_t group, std::size_t entry);
// Four-star weapon j and five-star weapon k of the collection.
std::string FourWeaponPlusAurelites(std::size_t entry);
std::string FourWeaponLevel(std::size_t entry);
std::string FiveWeaponPlusAurelites(std::size_t entry);
std::string FiveWeaponLevel(std::size_t entry);
// The kitchen: dish d's counts by quality ("Bad", "Good", "Best") and its
// unlocked mark; ingredient i's and recipe r's counts.
std::string DishCount(std::size_t dish, const char* quality);
std::string DishUnlocked(std::size_t dish);
std::string IngredientCount(std::size_t ingredient);
std::string RecipeCount(std::size_t recipe);

// Why `value` is not one the game can hold under `key` ("it must be from 0
// to 89"); empty when it is. Amounts and counts are never negative, the pity
// counters never pass their pity, an owned entry's income is above 0 and its
// level at most the top level, a mark is 1. A key the game does not know may
// hold any whole number; so may "BannerNumber" up from 0, whose top depends
// on the banner tables.
std::string ValueProblem(const std::string& key, long long value);
}  // namespace store_keys

class SaveManager {
public:
    explicit SaveManager(Engine& engine);

    // Linked by the scene (scene/links.cpp).
    Collection* collection = nullptr;
    MyMoney* myMoney = nullptr;
    Wish* wish = nullptr;
    Banners* banners = nullptr;
    CharactersSplash* charactersSplash = nullptr;
    LanguagesController* languagesController = nullptr;
    LanguagesManager1* languagesManager = nullptr;
    ShopWish* shopWish = nullptr;
    History* history = nullptr;
    ButtonController* buttonController = nullptr;
    CookController* cookController = nullptr;
    BuyCookPanel* buyCookPanel = nullptr;

    // The load at scene start, before any other start-up work that reads
    // loaded values: the language (English on a first run) and its texts,
    // the collection, the wallet, the pity counters and the banner set, then
    // the banner pictures, the wallet display and the income. From then on
    // the game saves when it is paused and when it quits.
    void Load();

    // Writes the game state to the store and commits it. Keys are only added
    // or overwritten, never deleted. Returns false (with an error line in
    // the log) when the save could not be written; the game goes on.
    bool Save();

    // Shows the banner buttons and the big banner of the current banner set
    // in the stored language.
    void BannersUpdate();

    // Reads the file of the stored language and fills every translated text.
    // Running it twice gives the same result as once.
    void LoadTranslate();

    // Deletes every key of the store, commits that, and asks for the scene
    // to be rebuilt; the new scene starts as a first run. Nothing is saved
    // in between.
    void ClearProgress();

    // The references, and operations Load, Save, BannersUpdate,
    // LoadTranslate, ClearProgress.
    void Register(Automation& console);

private:
    // The steps of the load, in their order.
    void ShowStoredLanguage();   // the language dropdown
    void LoadKitchen();          // the kitchen's counts and unlocked dishes
    void LoadCollection();       // owned characters and weapons, their levels
    void LoadWalletAndCounters();
    void LoadBannerSet();

    // The steps of LoadTranslate, in their order. Each reads the language
    // file's texts by key into the fields of one controller.
    void WishButtonWords();           // MyMoney.WishOne, WishMore
    void KitchenTexts();              // the kitchen's panels, dishes, ingredients, recipes
    void CatalogueNames();            // CharactersSplash: the names of all five arrays
    void HistoryTexts();              // History.Wish
    void StandardCharacters();        // Wish.StandartCharacters
    void ShopTexts();                 // ShopWish: the names of the two wishes
    void ItemWords();                 // Wish.CharacterString, WeaponString
    void CollectionNames();           // Collection: Min and the entries' names
    void BonusCardNames();            // the kitchen's character bonus cards
    void StandardWeapons();           // Wish.StandartBanner
    void TranslateTextWidgets();      // every TextTranslator of LanguagesController

    // Copies the text under `key` into `field`. A key that no language file
    // holds (reported by the lookup) gives the field its last English text
    // (its scene text before any), never the stale text of the language
    // before.
    void Fill(const std::string& key, std::string& field);

    // The integer stored under `key`; nothing (with a log line) when the
    // key is absent or holds a string, or, when `checked`, a value the game
    // cannot have (store_keys::ValueProblem).
    std::optional<int> StoredInt(const std::string& key, bool checked = true) const;
    // Copies the integer under `key` into `field` when there is one.
    void LoadInt(const char* key, int& field) const;
    std::string StoredLanguage() const;
    KeyValueStore& Store() const;

    Engine& engine_;
    bool listening_ = false;  // the pause and quit notifications save
    bool cleared_ = false;    // the progress was cleared: nothing more is saved
    // The last English text of every field Fill writes, by field.
    std::map<const std::string*, std::string> englishTexts_;
};

}  // namespace wd
