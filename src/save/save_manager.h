// The saved state: the one place where the game meets the key-value store,
// and the one list of the store's keys.
//
// For now it switches the whole game to the stored language (LoadTranslate):
// it reloads the language file and pours its texts, by key, into the fields
// of the controllers, redraws the wallet and translates every text widget
// that carries a TextTranslator. Loading and saving the game state come here
// as well.
#pragma once

#include <string>

namespace wd {

class Automation;
class Banners;
class BuyCookPanel;
class ButtonController;
class CharactersSplash;
class Collection;
class CookController;
class Engine;
class History;
class LanguagesController;
class LanguagesManager1;
class MyMoney;
class ShopWish;
class Wish;

// Keys of the key-value store.
namespace store_keys {
// The chosen language code, "en" or "ru" (a string).
inline constexpr const char* kSelectedLanguage = "SelectedLanguage_";
}  // namespace store_keys

class SaveManager {
public:
    explicit SaveManager(Engine& engine);

    // References set by the scene; one that is not set is skipped.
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
    // loaded values: makes sure a language is stored ("en" on a first run),
    // then applies it.
    void Load();

    // Reads the file of the stored language and fills every translated text.
    // Running it twice gives the same result as once.
    void LoadTranslate();

    // Operation LoadTranslate.
    void Register(Automation& console);

private:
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

    // Copies the text under `key` into `field`; a key the file lacks is
    // reported by the lookup and leaves the field as it was.
    void Fill(const std::string& key, std::string& field);

    Engine& engine_;
};

}  // namespace wd
