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

#include "localisation/auto_translate.h"
#include "platform/tasks.h"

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

// How many lines the cut of a language file's text yields: a text that ends
// with a line end has an empty last line.
int CountLanguageLines(std::string_view text);

// How the last run of the translation task went.
struct TranslationRun {
    enum class Status { NotRun, Running, NoOutputFolder, Failed, Done };
    Status status = Status::NotRun;
    std::string message;     // why it ended early (never holds an API key)
    std::string outputFile;  // the file appended to
    int written = 0;         // lines appended
};

class LanguagesManager1 {
public:
    explicit LanguagesManager1(Engine& engine);

    // The entries of the current language file, key to text.
    std::map<std::string, std::string> Fields;
    std::string key;    // the key of the last entry read
    std::string value;  // the text of the last entry read

    // Empties Fields and fills it from the file of the stored language. A
    // stored code that is neither "en" nor "ru" reads the English file, with
    // one log line. A file that is missing or unreadable is reported in the
    // log and leaves Fields empty; the game goes on (every lookup then
    // reports its own key).
    void TextToDownload();

    // The text under `key`. A key the language lacks gives the English text
    // with one log line; when English lacks it too, an error line naming the
    // key and no text.
    std::optional<std::string> GetTraduction(const std::string& wanted);

    // How many times the texts were loaded: a reader that keeps words can
    // tell when the language changed.
    int Loads() const { return loads_; }
    // The texts read are the English ones.
    bool InEnglish() const { return fileName_ == "Languages/en"; }

    // The resource that the last load read, e.g. "Languages/ru" (for messages).
    const std::string& FileName() const { return fileName_; }

    // The development translation tool: translates the source language
    // file entry by entry and appends "KEY=translation" lines to
    // <outputFolder>/<toLanguage>.txt.
    std::string fromLanguage = "ru";
    std::string toLanguage = "en";
    bool translateFromLine = false;  // true: only the last `line` lines
    int line = 0;
    std::string outputFolder;  // empty or missing: the task ends at once
    AutoTranslate autoTranslate;
    std::string keyToWriteNewFile;         // the current entry's key and its "="
    std::vector<std::string> TextsToGet;   // every text sent in this run

    // Starts the translation task (at every scene start).
    void Start();
    // The timed task: one blocking request per entry, a 0.001-second pause
    // after each written line. Every problem ends it with an error line;
    // the lines written before stay in the file.
    Task TextToTranslate();
    const TranslationRun& LastTranslation() const { return run_; }

    // Fields (read-only), key, value, the translation tool's settings and
    // state; operations TextToDownload and TextToTranslate (starts a run).
    void Register(Automation& console);

private:
    void FailTranslation(const std::string& why);

    Engine& engine_;
    std::string fileName_;
    // The English texts, for keys the current language lacks (empty while
    // English is the current language).
    std::map<std::string, std::string> english_;
    int loads_ = 0;
    TranslationRun run_;
};

}  // namespace wd
