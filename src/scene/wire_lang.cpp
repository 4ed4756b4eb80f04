#include "scene/wire_lang.h"

#include <filesystem>
#include <map>

#include "localisation/languages_controller.h"
#include "scene/data_files.h"
#include "scene/wiring.h"

namespace wd {

void WireLanguages(const Wiring& wiring, const std::string& dataDir, LanguagesController& languagesController) {
    const std::string who = "the language controller (LanguagesController)";
    // The scene's "Translator" object carries the LanguagesController.
    wiring.Need("Translator", who);

    // The list is optional: a scene without fixed texts to translate has none.
    std::error_code ignored;
    if (!std::filesystem::exists(std::filesystem::path(dataDir) / kTranslatedTextsFile, ignored)) {
        return;
    }
    const DataFile file(dataDir, kTranslatedTextsFile);
    const DataNode root = file.Root();
    root.OnlyKeys({"texts"});
    const DataNode texts = root.At("texts");
    std::map<const Object*, std::string> listed;  // object -> its entry, for messages
    for (std::size_t i = 0; i < texts.Size(); ++i) {
        const DataNode entry = texts.At(i);
        entry.OnlyKeys({"object", "key"});
        const std::string path = entry.At("object").String();
        const std::string key = entry.At("key").String();
        if (key.empty()) entry.At("key").Fail("the key is empty");
        // A language file's keys hold no "=" and no line break, and a line
        // that begins with "#" is a comment.
        if (key.find_first_of("=\n") != std::string::npos || key.front() == '#') {
            entry.At("key").Fail("\"" + key + "\" can never be a key of a language file");
        }
        Object* object = wiring.Need(path, "the translated text " + entry.Where());
        const auto [where, added] = listed.emplace(object, entry.Where());
        if (!added) entry.At("object").Fail("\"" + path + "\" is already listed at " + where->second);
        languagesController.Attach(*object).key = key;
        languagesController.TextToTranslate.push_back(object);
    }
}

}  // namespace wd
