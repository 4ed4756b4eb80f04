// The language files: every text the player reads comes from the file of the
// chosen language ("en" or "ru"), read into a dictionary of keys and texts.
//
// A language file is plain text, "Languages/<code>" among the resources:
//   - it is cut into lines at every "\r\n" and every "\n" (a lone "\r" is not
//     a line end and stays in the line);
//   - a line is an entry when it holds an "=" and does not begin with "#";
//     every other line (blank, no "=", a "#" comment) is ignored;
//   - the key is everything before the first "=", the value everything after
//     it; nothing is trimmed, so spaces around the "=" belong to the key and
//     the value, and later "=" belong to the value;
//   - in the value, backslash + "n" becomes a line break; no other escapes;
//   - keys are exact and case-sensitive and occur once: when a key comes
//     again, the first text stays and the repeat is reported in the log.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wd {

class Automation;
class Engine;
class KeyValueStore;

// The language code stored under "SelectedLanguage_", or "en" when none is
// stored yet.
std::string SelectedLanguage(const KeyValueStore& store);

// One entry of a language file, in file order.
struct LanguageEntry {
    std::string key;
    std::string value;  // with every backslash-n turned into a line break
    int line = 0;       // 1 for the first line of the file
};

// The entries of a language file's text (repeated keys included).
std::vector<LanguageEntry> ReadLanguageEntries(std::string_view text);

class LanguagesManager1 {
public:
    explicit LanguagesManager1(Engine& engine);

    // The entries of the current language file, key to text.
    std::map<std::string, std::string> Fields;
    std::string key;    // the key of the last entry read
    std::string value;  // the text of the last entry read

    // Empties Fields and fills it from the file of the stored language. A file
    // that is missing or unreadable is reported in the log and leaves Fields
    // empty; the game goes on (every lookup then reports its own key).
    void TextToDownload();

    // The text under `key`; when there is none, an error line naming the key
    // and no text.
    std::optional<std::string> GetTraduction(const std::string& wanted);

    // The resource that the last load read, e.g. "Languages/ru" (for messages).
    const std::string& FileName() const { return fileName_; }

    // Fields (read-only), key, value; operation TextToDownload.
    void Register(Automation& console);

private:
    Engine& engine_;
    std::string fileName_;
};

}  // namespace wd
