/*
 * Reads language files into dictionaries, answers lookups by key and runs the tool that
 * machine-translates one language file into another. Loading picks the file from the stored
 * language code and, for a language other than English, keeps the English texts beside it as the
 * fallback of GetTraduction. Loading, the fallback and the tool share one parser, so line numbers
 * and escapes mean the same in all three. The tool is a task that checks its settings, then
 * requests, writes and flushes one entry at a time; its outcome is kept in run_. A load must come
 * before lookups, which otherwise find empty dictionaries.
 */
#include "localisation/languages_manager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/automation.h"
#include "platform/engine.h"
#include "save/save_manager.h"

namespace wd {

namespace {

constexpr const char* kDefaultLanguage = "en";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Backslash + "n" becomes a line break, read left to right.
std::string Unescape(std::string_view raw) {
    std::string text;
    // The result is never longer than the input, since two characters can become one but not the
    // reverse.
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // The length test lets a final backslash through as itself. A backslash cannot be escaped:
        // of two backslashes followed by "n", the first is copied and the second forms the line
        // break.
        if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += raw[i];
        }
    }
    return text;
}

}  // namespace

std::string SelectedLanguage(const KeyValueStore& store) {
    return store.GetString(store_keys::kSelectedLanguage, kDefaultLanguage);
}

std::vector<LanguageEntry> ReadLanguageEntries(std::string_view text) {
    // An editor's byte order mark is not part of the first key.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<LanguageEntry> entries;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? text.size() - start
                                                                                : end - start);
        // "\r\n" ends a line as one; a carriage return elsewhere stays.
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Counted for ignored lines too, so that an entry's number is its place in the file and
        // not among the entries.
        ++number;
        const std::size_t equals = line.find('=');
        // The test for an empty line comes first because front() needs a character. A line such as
        // "=x" passes and gives an entry with an empty key.
        if (!line.empty() && line.front() != '#' && equals != std::string_view::npos) {
            entries.push_back({std::string(line.substr(0, equals)),
                               Unescape(line.substr(equals + 1)), number});
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return entries;
}

int CountLanguageLines(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    // Matches the numbering of ReadLanguageEntries: "a=1\nb=2" has 2 lines, the same text with a
    // final line end has 3, and an empty text has 1.
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

LanguagesManager1::LanguagesManager1(Engine& engine) : autoTranslate(engine), engine_(engine) {}

namespace {

// The entries of a language file's text, the first of each key; a repeat is
// reported in the log under `fileName`.
std::map<std::string, std::string> ReadDictionary(const std::string& text, const std::string& fileName,
                                                  Log& log, std::string& lastKey, std::string& lastValue) {
    std::map<std::string, std::string> fields;
    std::map<std::string, int> firstLine;
    for (LanguageEntry& entry : ReadLanguageEntries(text)) {
        // Set before the check for repeats, so these hold the last entry read even when its text
        // is not kept. A text without entries leaves them as they were.
        lastKey = entry.key;
        lastValue = entry.value;
        const auto [where, added] = firstLine.emplace(entry.key, entry.line);
        if (!added) {
            log.Error("The language file " + fileName + ", line " + std::to_string(entry.line) +
                      ": the key [" + entry.key + "] is already on line " + std::to_string(where->second) +
                      "; the text of line " + std::to_string(where->second) + " is kept");
            continue;
        }
        // The entry is moved from only here, after its key was copied into firstLine and its line
        // number used.
        fields.emplace(std::move(entry.key), std::move(entry.value));
    }
    return fields;
}

}  // namespace

void LanguagesManager1::TextToDownload() {
    // Counted even when the file turns out to be missing, because the texts held before are
    // dropped either way.
    ++loads_;
    Fields.clear();
    english_.clear();
    std::string code = SelectedLanguage(engine_.Store());
    if (code != "en" && code != "ru") {
        engine_.Logger().Error("The stored language \"" + code +
                               "\" is neither \"en\" nor \"ru\": the English texts are shown");
        // Only the local code changes. The stored one stays, so the next load reports it again.
        code = kDefaultLanguage;
    }
    // Set before the file is read: InEnglish() and the messages of GetTraduction go by this name
    // even when the load fails.
    fileName_ = "Languages/" + code;
    const std::optional<std::string> text = engine_.Files().LoadText(fileName_);
    if (!text) {
        engine_.Logger().Error("The language file " + fileName_ + " (" +
                               engine_.Files().PathOf(fileName_ + ".txt") +
                               ") is missing or cannot be read: its texts stay empty");
    } else {
        Fields = ReadDictionary(*text, fileName_, engine_.Logger(), key, value);
    }
    if (code != kDefaultLanguage) {
        // Quietly: the English file's own faults are reported when it is the
        // language read.
        const std::string englishFile = std::string("Languages/") + kDefaultLanguage;
        if (const std::optional<std::string> english = engine_.Files().LoadText(englishFile)) {
            std::string ignoredKey;
            std::string ignoredValue;
            // A separate log takes the reports of repeated keys, and the ignored strings keep
            // `key` and `value` on the last entry of the chosen language. If the English file
            // cannot be read, english_ just stays empty.
            Log quiet;
            quiet.echoToStderr = false;
            english_ = ReadDictionary(*english, englishFile, quiet, ignoredKey, ignoredValue);
        }
    }
}

std::optional<std::string> LanguagesManager1::GetTraduction(const std::string& wanted) {
    const auto found = Fields.find(wanted);
    if (found != Fields.end()) return found->second;
    // Reached only when the chosen language lacks the key. While English is chosen english_ is
    // empty, so a missing key goes straight to the last error line and nullopt.
    const auto english = english_.find(wanted);
    if (english != english_.end()) {
        engine_.Logger().Error("There is no key with name: [" + wanted + "] in " + fileName_ +
                               ": the English text is shown");
        return english->second;
    }
    engine_.Logger().Error("There is no key with name: [" + wanted + "] in your text files");
    return std::nullopt;
}

namespace {

// A line break in a translation would end the entry early: it is written
// as the file's backslash-n.
std::string EscapeLineBreaks(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops the "\r" of a "\r\n" pair so the pair becomes one backslash-n: "A", "\r\n", "B" is
        // written as the four characters A, backslash, n, B. A lone "\r" is kept, as the parser
        // does not end a line there.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n') {
            escaped += "\\n";
        } else {
            escaped += text[i];
        }
    }
    return escaped;
}

// Does the file exist with something in it that does not end with a line end?
bool EndsInsideALine(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so tellg() is the size. A missing or empty file answers
    // false, which also keeps the seek below from going before the first byte.
    if (!in || in.tellg() <= 0) return false;
    in.seekg(-1, std::ios::end);
    // Starting from a line end makes a failed read answer false.
    char last = '\n';
    in.get(last);
    return last != '\n';
}

}  // namespace

void LanguagesManager1::Start() { engine_.Tasks().Start(this, &LanguagesManager1::TextToTranslate); }

// Records and logs the failure but cannot end the coroutine: each caller has to co_return right
// after it.
void LanguagesManager1::FailTranslation(const std::string& why) {
    run_.status = TranslationRun::Status::Failed;
    run_.message = why;
    engine_.Logger().Error("The translation stopped: " + why);
}

Task LanguagesManager1::TextToTranslate() {
    namespace fs = std::filesystem;
    TextsToGet.clear();
    run_ = TranslationRun{};
    run_.status = TranslationRun::Status::Running;

    // A player's machine has no output folder: the task ends before anything
    // is read or sent.
    std::error_code error;
    // The error_code overload reports a bad path as false instead of throwing. This ending is
    // recorded in run_ alone, without an error line, unlike those through FailTranslation.
    if (outputFolder.empty() || !fs::is_directory(outputFolder, error)) {
        run_.status = TranslationRun::Status::NoOutputFolder;
        run_.message = outputFolder.empty() ? "no output folder is set"
                                            : "the output folder " + outputFolder + " does not exist";
        co_return;
    }
    // Everything that can be checked is checked before the output file is
    // touched, so a wrong setting leaves no trace in it.
    for (const std::string* code : {&fromLanguage, &toLanguage}) {
        if (!IsLanguageCode(*code)) {
            FailTranslation("\"" + *code + "\" is not a language code");
            co_return;
        }
    }
    if (fromLanguage == toLanguage) {
        FailTranslation("the source and the target language are both \"" + fromLanguage + "\"");
        co_return;
    }
    const std::string source = "Languages/" + fromLanguage;
    const std::optional<std::string> text = engine_.Files().LoadText(source);
    if (!text) {
        FailTranslation("cannot read the source file " + engine_.Files().PathOf(source + ".txt"));
        co_return;
    }
    const int lines = CountLanguageLines(*text);
    // Both ends are allowed: 0 selects no line and `lines` selects the whole file.
    if (translateFromLine && (line < 0 || line > lines)) {
        FailTranslation("the tail of " + std::to_string(line) + " lines is outside the source file's " +
                        std::to_string(lines) + " lines");
        co_return;
    }
    if (const std::string problem = ServiceAddressProblem(autoTranslate.address); !problem.empty()) {
        FailTranslation(problem + " (\"" + autoTranslate.address + "\")");
        co_return;
    }
    std::string keyError;
    if (!autoTranslate.LoadKeys(keyError)) {
        FailTranslation(keyError);
        co_return;
    }
    const fs::path target = fs::path(outputFolder) / (toLanguage + ".txt");
    run_.outputFile = target.string();
    // The block starts on a fresh line even when the file does not end with one.
    bool lineEndFirst = EndsInsideALine(target);
    // Append mode keeps what the file holds and creates it when missing, so a second run adds its
    // lines after those of the first.
    std::ofstream out(target, std::ios::binary | std::ios::app);
    if (!out) {
        FailTranslation("cannot open " + run_.outputFile + " for appending");
        co_return;
    }

    const int first = translateFromLine ? lines - line : 0;
    for (const LanguageEntry& entry : ReadLanguageEntries(*text)) {
        if (entry.line - 1 < first) continue;
        value = entry.value;
        keyToWriteNewFile = entry.key + "=";
        engine_.Logger().Error("keytoWrite " + keyToWriteNewFile);
        TextsToGet.push_back(value);
        autoTranslate.LanguageToTranslate = toLanguage;
        autoTranslate.SourceLanguage = fromLanguage;
        // An empty text stays empty; the service would refuse it.
        if (value.empty()) {
            // The write below takes webRequestResult whatever happened here; without the clear,
            // the previous entry's translation would be written under this key.
            autoTranslate.webRequestResult.clear();
        } else if (!autoTranslate.Request(value)) {
            FailTranslation(autoTranslate.Failure() + " (the entry " + keyToWriteNewFile + " of " + source + "); " +
                            std::to_string(run_.written) + " lines were written to " + run_.outputFile);
            co_return;
        }
        // Held back until there is a line to write, so a failed first request adds nothing to an
        // existing file.
        if (lineEndFirst) out << '\n';
        lineEndFirst = false;
        out << keyToWriteNewFile << EscapeLineBreaks(autoTranslate.webRequestResult) << '\n';
        // Flushing per entry brings a write error to light at the entry that caused it, and keeps
        // `written` in step with what was handed to the file.
        out.flush();
        if (!out) {
            FailTranslation("cannot write to " + run_.outputFile + "; " + std::to_string(run_.written) +
                            " lines were written");
            co_return;
        }
        ++run_.written;
        // Gives control back between two blocking requests, so other tasks get a turn during a
        // long run.
        co_await Wait(0.001);
    }
    run_.status = TranslationRun::Status::Done;
}

void LanguagesManager1::Register(Automation& console) {
    const std::string name = "LanguagesManager1";
    console.Field(name, "Fields", [this] { return Json(Fields); });
    console.StringField(name, "key", key);
    console.StringField(name, "value", value);
    console.Op(name, "TextToDownload", [this](const std::vector<std::string>&) { TextToDownload(); });
    console.StringField(name, "fromLanguage", fromLanguage);
    console.StringField(name, "toLanguage", toLanguage);
    console.BoolField(name, "translateFromLine", translateFromLine);
    console.IntField(name, "line", line);
    console.StringField(name, "keyToWriteNewFile", keyToWriteNewFile);
    console.Field(name, "TextsToGet", [this] { return Json(TextsToGet); });
    // Goes through Start so that the run is a task of this object, like the one begun at scene
    // start.
    console.Op(name, "TextToTranslate", [this](const std::vector<std::string>&) { Start(); });
    autoTranslate.Register(console);
}

}  // namespace wd
