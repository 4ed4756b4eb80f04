/*
 * Scans the string once, keeping a stack of colours whose bottom entry is the base colour. Text is
 * held back from plainStart until a recognised tag or the end of the string, then added in the
 * colour on top of the stack. StripRichText runs the same parser, so both agree on what counts as
 * a tag.
 */
#include "platform/rich_text.h"

namespace wd {

namespace {

void Append(std::vector<TextRun>& runs, std::string_view text, Color color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text.append(text);
    } else {
        runs.push_back({std::string(text), color});
    }
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{base};
    std::size_t pos = 0;
    std::size_t plainStart = 0;
    while (pos < text.size()) {
        if (text[pos] != '<') {
            ++pos;
            continue;
        }
        const std::size_t close = text.find('>', pos);
        if (close == std::string_view::npos) break;
        const std::string_view tag = text.substr(pos + 1, close - pos - 1);
        bool consumed = false;
        if (tag.starts_with("color=")) {
            std::string_view value = tag.substr(6);
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            if (auto color = ParseColor(value)) {
                Append(runs, text.substr(plainStart, pos - plainStart), stack.back());
                Color tagged = *color;
                // Opacity comes from the base, not from the enclosing tag: with a base alpha of
                // 0.5, an opaque colour gets 0.5 at any nesting depth.
                tagged.a *= base.a;
                stack.push_back(tagged);
                consumed = true;
            }
        } else if (tag == "/color" && stack.size() > 1) {
            Append(runs, text.substr(plainStart, pos - plainStart), stack.back());
            stack.pop_back();
            consumed = true;
        }
        if (consumed) {
            pos = close + 1;
            plainStart = pos;
        } else {
            // Moves on by one character, not past the '>', so in "<<color=Red>" the second '<' is
            // still tried as a tag.
            ++pos;
        }
    }
    Append(runs, text.substr(plainStart), stack.back());
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string plain;
    for (const TextRun& run : ParseRichText(text, Color::White())) plain += run.text;
    return plain;
}

}  // namespace wd
