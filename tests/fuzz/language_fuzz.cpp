// The language-file reader: any bytes give entries on lines of the file, in
// order, whose keys hold no "=" and begin no comment; every text reads as
// rich text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_checks.h"
#include "localisation/languages_manager.h"
#include "platform/rich_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = wd::CountLanguageLines(text);
    int previous = 0;
    for (const wd::LanguageEntry& entry : wd::ReadLanguageEntries(text)) {
        if (entry.line <= previous || entry.line > lines) wd::fuzz::Breach("an entry out of its line", entry.key);
        if (entry.key.find('=') != std::string::npos || entry.key.find('\n') != std::string::npos ||
            (!entry.key.empty() && entry.key.front() == '#')) {
            wd::fuzz::Breach("a key that is not one", entry.key);
        }
        previous = entry.line;
        wd::ParseRichText(entry.value, wd::Color::White());
    }
    return 0;
}
