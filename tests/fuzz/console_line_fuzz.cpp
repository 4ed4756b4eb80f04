// The console's line reader: any line gives its words, or a short, printable
// error. Every word's value is set on a field of each plain kind (and on the
// field the word names): a field that takes it holds what `expect` would
// compare equal, one that refuses it says why, shortly and printably.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/console_words.h"
#include "fuzz_checks.h"
#include "platform/automation.h"
#include "platform/json_input.h"

namespace {

struct Fields {
    Fields() {
        automation.IntField("Probe", "Count", count);
        automation.FloatField("Probe", "Volume", volume);
        automation.BoolField("Probe", "On", on);
        automation.StringField("Probe", "Name", name);
    }
    wd::Automation automation;
    int count = 0;
    float volume = 0.0f;
    bool on = false;
    std::string name;
};

void Line(Fields& fields, const std::string& line) {
    std::vector<wd::ConsoleWord> words;
    try {
        words = wd::SplitConsoleLine(line);
    } catch (const wd::ConsoleLineError& error) {
        wd::fuzz::CheckMessage(wd::EscapeControls(error.what()));
        return;
    }
    for (const wd::ConsoleWord& word : words) {
        nlohmann::json value;
        try {
            value = wd::ConsoleValue(word);
        } catch (const wd::ConsoleLineError& error) {
            wd::fuzz::CheckMessage(wd::EscapeControls(error.what()));
            continue;
        }
        wd::fuzz::CheckMessage(wd::JsonExcerpt(value, 400));
        for (const char* field : {"Probe.Count", "Probe.Volume", "Probe.On", "Probe.Name", word.text.c_str()}) {
            try {
                fields.automation.Set(field, value);
                // What `set` took, `expect` finds.
                if (!wd::SameConsoleValue(fields.automation.Get(field), value)) {
                    wd::fuzz::Breach("a field that does not hold what was set", field);
                }
            } catch (const wd::AutomationError& error) {
                wd::fuzz::CheckMessage(wd::EscapeControls(error.what()));
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fields fields;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        Line(fields, text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return 0;
}
