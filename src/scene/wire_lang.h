// Wiring of the localisation: the TextTranslators of the scene's fixed
// texts, listed in data/tables/translated_texts.json:
//
//   {"texts": [{"object": "MainScreen/Settings/Title", "key": "SETTINGSTITLE"}, ...]}
//
// Each listed object gets a TextTranslator with that key and is translated,
// in the order of the list, whenever the language is applied.
#pragma once

#include <string>

namespace wd {

class LanguagesController;
class Wiring;

// The relative path of the list of translated texts under the data folder.
inline constexpr const char* kTranslatedTextsFile = "tables/translated_texts.json";

// Throws DataError when the scene lacks the object "Translator" or an object
// of the list, or when the list is malformed.
void WireLanguages(const Wiring& wiring, const std::string& dataDir, LanguagesController& languagesController);

}  // namespace wd
