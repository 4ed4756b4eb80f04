// Wiring of the localisation: the language controllers, the save manager's
// references for the texts, and the TextTranslators of the scene's fixed
// texts, listed in data/tables/translated_texts.json:
//
//   {"texts": [{"object": "MainScreen/Settings/Title", "key": "SETTINGSTITLE"}, ...]}
//
// Each listed object gets a TextTranslator with that key and is translated,
// in the order of the list, whenever the language is applied.
#pragma once

#include <string>

namespace wd {

class CharactersSplash;
class LanguagesController;
class LanguagesManager1;
class MyMoney;
class SaveManager;
class Wiring;
class Wish;

// The relative path of the list of translated texts under the data folder.
inline constexpr const char* kTranslatedTextsFile = "tables/translated_texts.json";

// Throws DataError when the scene lacks the object "Translator" or an object
// of the list, or when the list is malformed.
void WireLanguages(const Wiring& wiring, const std::string& dataDir,
                   LanguagesManager1& languagesManager, LanguagesController& languagesController,
                   SaveManager& saveManager, MyMoney& myMoney, Wish& wish,
                   CharactersSplash& charactersSplash);

}  // namespace wd
