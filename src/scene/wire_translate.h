// Settings of the development translation tool, from
// data/settings/translate.json (the API keys are never among them):
//
//   {"service": "https://...", "outputFolder": "", "keyFile": "",
//    "fromLanguage": "ru", "toLanguage": "en", "translateFromLine": false, "line": 0}
//
// An empty outputFolder (the default) names no folder, so the task that
// starts with every scene ends at once and sends nothing.
#pragma once

#include <string>

namespace wd {

class LanguagesManager1;

inline constexpr const char* kTranslateSettingsFile = "settings/translate.json";

struct TranslateSettings {
    std::string service;
    std::string outputFolder;
    std::string keyFile;
    std::string fromLanguage;
    std::string toLanguage;
    bool translateFromLine = false;
    int line = 0;
};

// Throws DataError naming the entry that is missing or malformed (an
// address that may not receive the keys, a code that is no language code, a
// negative line count).
TranslateSettings ReadTranslateSettings(const std::string& dataDir);

// Puts the settings on the tool: LanguagesManager1's fields and its
// AutoTranslate's address and key file.
void ApplyTranslateSettings(const TranslateSettings& settings, LanguagesManager1& languagesManager);

}  // namespace wd
