#include "localisation/languages_manager.h"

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
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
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
        ++number;
        const std::size_t equals = line.find('=');
        if (!line.empty() && line.front() != '#' && equals != std::string_view::npos) {
            entries.push_back({std::string(line.substr(0, equals)),
                               Unescape(line.substr(equals + 1)), number});
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return entries;
}

LanguagesManager1::LanguagesManager1(Engine& engine) : engine_(engine) {}

void LanguagesManager1::TextToDownload() {
    Fields.clear();
    const std::string code = SelectedLanguage(engine_.Store());
    fileName_ = "Languages/" + code;
    const std::optional<std::string> text = engine_.Files().LoadText(fileName_);
    if (!text) {
        engine_.Logger().Error("The language file " + fileName_ + " (" +
                               engine_.Files().PathOf(fileName_ + ".txt") +
                               ") is missing or cannot be read: its texts stay empty");
        return;
    }

    std::map<std::string, int> firstLine;
    for (LanguageEntry& entry : ReadLanguageEntries(*text)) {
        key = entry.key;
        value = entry.value;
        const auto [where, added] = firstLine.emplace(entry.key, entry.line);
        if (!added) {
            engine_.Logger().Error("The language file " + fileName_ + ", line " +
                                   std::to_string(entry.line) + ": the key [" + entry.key +
                                   "] is already on line " + std::to_string(where->second) +
                                   "; the text of line " + std::to_string(where->second) +
                                   " is kept");
            continue;
        }
        Fields.emplace(std::move(entry.key), std::move(entry.value));
    }
}

std::optional<std::string> LanguagesManager1::GetTraduction(const std::string& wanted) {
    const auto found = Fields.find(wanted);
    if (found == Fields.end()) {
        engine_.Logger().Error("There is no key with name: [" + wanted + "] in your text files");
        return std::nullopt;
    }
    return found->second;
}

void LanguagesManager1::Register(Automation& console) {
    const std::string name = "LanguagesManager1";
    console.Field(name, "Fields", [this] { return Json(Fields); });
    console.StringField(name, "key", key);
    console.StringField(name, "value", value);
    console.Op(name, "TextToDownload", [this](const std::vector<std::string>&) { TextToDownload(); });
}

}  // namespace wd
