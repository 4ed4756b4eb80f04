#include "save/save_manager.h"

#include <array>
#include <vector>

#include "localisation/languages_controller.h"
#include "localisation/languages_manager.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "reveal/characters_splash.h"
#include "wish/my_money.h"
#include "wish/wish.h"

namespace wd {

namespace {

// The standard pool of 5-star characters: these catalogue positions, in
// this order.
constexpr std::array<int, 6> kStandardCharacterPositions = {7, 3, 10, 12, 13, 1};

// The name of the scene object that carries the LanguagesController.
constexpr const char* kTranslatorObject = "Translator";

std::string Numbered(const char* word, std::size_t position) {
    return word + std::to_string(position);
}

}  // namespace

SaveManager::SaveManager(Engine& engine) : engine_(engine) {}

void SaveManager::Load() {
    KeyValueStore& store = engine_.Store();
    if (!store.HasKey(store_keys::kSelectedLanguage)) {
        store.SetString(store_keys::kSelectedLanguage, "en");
    }
    LoadTranslate();
    // Then, in this order: the language dropdown, the kitchen's counts, the
    // ingredient points, the collection, the wallet, the pity counters and
    // the banner set, the banner pictures, the wallet display, the income
    // factor and the income totals.
}

void SaveManager::LoadTranslate() {
    if (languagesManager == nullptr) {
        engine_.Logger().Error("SaveManager has no LanguagesManager1: the texts stay as they are");
        return;
    }
    languagesManager->TextToDownload();

    WishButtonWords();
    KitchenTexts();
    CatalogueNames();
    HistoryTexts();
    StandardCharacters();
    ShopTexts();
    ItemWords();
    CollectionNames();
    BonusCardNames();
    if (myMoney != nullptr) myMoney->UpdateInfo();
    StandardWeapons();
    TranslateTextWidgets();
}

void SaveManager::Fill(const std::string& key, std::string& field) {
    if (std::optional<std::string> text = languagesManager->GetTraduction(key)) {
        field = std::move(*text);
    }
}

void SaveManager::WishButtonWords() {
    if (myMoney == nullptr) return;
    Fill("WISHONE", myMoney->WishOne);
    Fill("WISHMORE", myMoney->WishMore);
}

void SaveManager::KitchenTexts() {
    // The kitchen's texts, in this order, once the kitchen exists:
    // "DESCRIPTIONRECEPT" -> BuyCookPanel.TranslateText[0];
    // "TRANSLATECOOKRESULT" + i, "COOKCONTROLLERTRANSLATEFILTER" + i,
    // "COOKCONTROLLERTRANSLATETEXT" + i, "CHARACTERBONUS" + i + "TEXT" + j,
    // "TEXT" + i + "FORBONUS" + j, "DISHNAME" + i, "INGRIDIENT" + i with
    // "DESCRIPTIONINGRIDIENT" + i, "RECEPTNAME" + i -> CookController.
}

void SaveManager::CatalogueNames() {
    if (charactersSplash == nullptr) return;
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
    // "WISHHISTORY" + i -> History.Wish[i], once the history exists.
}

void SaveManager::StandardCharacters() {
    if (wish == nullptr) return;
    std::vector<std::string>& pool = wish->StandartCharacters;
    if (pool.size() < kStandardCharacterPositions.size()) pool.resize(kStandardCharacterPositions.size());
    for (std::size_t slot = 0; slot < kStandardCharacterPositions.size(); ++slot) {
        Fill(Numbered("FIVESTARCHARACTER", static_cast<std::size_t>(kStandardCharacterPositions[slot])),
             pool[slot]);
    }
}

void SaveManager::ShopTexts() {
    // "STANDARTWISH", then "EVENTWISH" -> ShopWish.StandartWishName,
    // EventWishName, once the shop has them.
}

void SaveManager::ItemWords() {
    if (wish == nullptr) return;
    Fill("CHARACTER", wish->CharacterString);
    Fill("WEAPON", wish->WeaponString);
}

void SaveManager::CollectionNames() {
    // Once the collection exists, in this order: "MIN" -> Collection.Min;
    // "FIVESTARCHARACTER" + i -> characters[0].characters[i].Name;
    // "FOURSTARCHARACTER" + i -> characters[1].characters[i].Name;
    // "FIVESTARWEAPON" + i -> weapons.FiveStarWeapon[i].Name;
    // "FOURSTARWEAPON" + n -> weapons.FourStarWeapon[30 + n].Name (entries
    // 0 to 29 keep the names the scene gives them). The same keys as the
    // catalogue's, so that a dropped item finds its entry by name.
}

void SaveManager::BonusCardNames() {
    // Once the kitchen exists: every character bonus card whose Index equals
    // the Index of a collection character shows that character's Name.
}

void SaveManager::StandardWeapons() {
    if (wish == nullptr) return;
    std::vector<std::string>& pool = wish->StandartBanner;
    for (std::size_t i = 0; i < pool.size(); ++i) Fill(Numbered("FIVESTARWEAPON", i), pool[i]);
}

void SaveManager::TranslateTextWidgets() {
    if (languagesController == nullptr) return;
    if (engine_.Find(kTranslatorObject) == nullptr) {
        engine_.Logger().Error(std::string("There is no object \"") + kTranslatorObject +
                               "\" carrying the LanguagesController: the translated text "
                               "widgets stay as they are");
        return;
    }
    LanguagesController& translator = *languagesController;
    for (Object* object : translator.TextToTranslate) {
        if (object == nullptr) continue;
        TextTranslator* text = translator.TranslatorOf(object);
        if (text == nullptr) {
            engine_.Logger().Error("The object " + object->Path() +
                                   " is listed for translation but has no TextTranslator");
            continue;
        }
        text->languagesController = &translator;
        text->ApplyTranslation();
    }
}

void SaveManager::Register(Automation& console) {
    console.Op("SaveManager", "LoadTranslate", [this](const std::vector<std::string>&) {
        LoadTranslate();
    });
}

}  // namespace wd
