/*
 * Loads the translation tool's settings from a JSON data file and hands them to LanguagesManager1.
 * ReadTranslateSettings checks each entry while filling a plain struct, and ApplyTranslateSettings
 * copies that struct over. Because the two steps are separate, a bad entry throws before any field
 * of the manager has changed.
 */
#include "scene/wire_translate.h"

#include "localisation/auto_translate.h"
#include "localisation/languages_manager.h"
#include "scene/data_files.h"

namespace wd {

TranslateSettings ReadTranslateSettings(const std::string& dataDir) {
    const DataFile file(dataDir, kTranslateSettingsFile);
    const DataNode root = file.Root();
    root.RequireObject();
    root.OnlyKeys({"service", "outputFolder", "keyFile", "fromLanguage", "toLanguage", "translateFromLine", "line"});
    TranslateSettings settings;
    const DataNode service = root.At("service");
    settings.service = service.String();
    // An empty string means the address was accepted; any other text is the reason for refusing
    // it, reported through the node so that the error names the entry.
    if (const std::string problem = ServiceAddressProblem(settings.service); !problem.empty()) {
        service.Fail(problem);
    }
    settings.outputFolder = root.At("outputFolder").String();
    settings.keyFile = root.At("keyFile").String();
    // Both codes pass the same check, and the name then picks the field to fill. It is compared as
    // a std::string because == on two char pointers would compare addresses.
    for (const char* name : {"fromLanguage", "toLanguage"}) {
        const DataNode node = root.At(name);
        const std::string code = node.String();
        if (!IsLanguageCode(code)) node.Fail("\"" + code + "\" is not a language code");
        (std::string(name) == "fromLanguage" ? settings.fromLanguage : settings.toLanguage) = code;
    }
    settings.translateFromLine = root.At("translateFromLine").Bool();
    const DataNode line = root.At("line");
    settings.line = line.Int();
    // Zero is allowed and is also the struct's default.
    if (settings.line < 0) line.Fail("a number of lines cannot be negative");
    return settings;
}

void ApplyTranslateSettings(const TranslateSettings& settings, LanguagesManager1& languagesManager) {
    languagesManager.fromLanguage = settings.fromLanguage;
    languagesManager.toLanguage = settings.toLanguage;
    languagesManager.translateFromLine = settings.translateFromLine;
    languagesManager.line = settings.line;
    languagesManager.outputFolder = settings.outputFolder;
    languagesManager.autoTranslate.address = settings.service;
    languagesManager.autoTranslate.keyFile = settings.keyFile;
}

}  // namespace wd
