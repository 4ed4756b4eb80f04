// Rich-text colour tags in display strings: "<color=Red>x 10</color>",
// "<color=#33CC33>60</color>", nested tags allowed. Anything that is not a
// well-formed colour tag is shown as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace wd {

struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

// Splits `text` into runs of one colour each; untagged text takes `base`.
// Adjacent runs of the same colour are merged; empty runs are dropped.
std::vector<TextRun> ParseRichText(std::string_view text, Color base);

// The text without its tags, as the player reads it.
std::string StripRichText(std::string_view text);

}  // namespace wd
