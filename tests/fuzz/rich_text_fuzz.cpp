// The rich-text parser: any text gives runs that are not empty, each of
// another colour than the one before, and that together are the text without
// its tags: no longer than the text, and the text itself when it has no tag.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "platform/rich_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const wd::Color base{0.5f, 0.25f, 1.0f, 0.5f};
    const std::vector<wd::TextRun> runs = wd::ParseRichText(text, base);
    std::string plain;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].text.empty()) wd::fuzz::Breach("an empty run", std::string(text));
        if (i > 0 && runs[i].color == runs[i - 1].color) wd::fuzz::Breach("two runs of one colour", std::string(text));
        plain += runs[i].text;
    }
    if (plain != wd::StripRichText(text)) wd::fuzz::Breach("runs that are not the plain text", std::string(text));
    if (plain.size() > text.size()) wd::fuzz::Breach("a plain text longer than the text", std::string(text));
    if (text.find('<') == std::string_view::npos && plain != text) {
        wd::fuzz::Breach("a text without tags changed", std::string(text));
    }
    return 0;
}
