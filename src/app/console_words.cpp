/*
 * Turns one typed line into words, a word into a JSON value, and compares two such values with
 * some tolerance for fractions. The quoted flag set while splitting carries over to the
 * conversion, where it keeps "10" a string. Unreadable input leaves as a ConsoleLineError, and
 * nothing is kept between calls.
 */
#include "app/console_words.h"

#include <algorithm>
#include <cmath>

#include "platform/json_input.h"

namespace wd {

std::vector<ConsoleWord> SplitConsoleLine(const std::string& line) {
    std::vector<ConsoleWord> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Reached only between words, so a#b stays one word while a #b ends the line after a.
        if (c == '#') break;
        ConsoleWord word;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            if (line[i] != '"') {
                word.text += line[i++];
                continue;
            }
            // A quoted piece joins the text around it: a"b c"d gives the word ab cd, and "" gives
            // an empty word that still counts.
            word.quoted = true;
            const std::size_t open = i++;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (line[i] == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    ++i;
                }
                word.text += line[i++];
            }
            if (!closed) {
                throw ConsoleLineError("unterminated quote (opened at column " + std::to_string(open + 1) +
                                       ")");
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

nlohmann::json ConsoleValue(const ConsoleWord& word) {
    if (word.quoted) return nlohmann::json(word.text);
    JsonInput input = ReadJsonInput(word.text);
    if (!input.error) return std::move(input.value);
    // Text that is not JSON at all is a plain string; other read errors are reported, not passed
    // on as text.
    if (input.error->kind == JsonInputError::Kind::NotJson) return nlohmann::json(word.text);
    throw ConsoleLineError("the value " + Excerpt(word.text, 40) + " is JSON the game cannot take: " +
                           input.error->message);
}

bool SameConsoleValue(const nlohmann::json& actual, const nlohmann::json& expected) {
    if (actual.is_number() && expected.is_number()) {
        if (actual.is_number_integer() && expected.is_number_integer()) return actual == expected;
        const double a = actual.get<double>();
        const double b = expected.get<double>();
        // The tolerance grows with the larger value but not below 1e-6: near 1000 it is 0.001.
        return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
    }
    if (actual.is_array() && expected.is_array()) {
        if (actual.size() != expected.size()) return false;
        for (std::size_t i = 0; i < actual.size(); ++i) {
            if (!SameConsoleValue(actual[i], expected[i])) return false;
        }
        return true;
    }
    if (actual.is_object() && expected.is_object()) {
        if (actual.size() != expected.size()) return false;
        for (const auto& [key, value] : actual.items()) {
            // With equal sizes, finding each key of one side in the other is enough.
            if (!expected.contains(key) || !SameConsoleValue(value, expected[key])) return false;
        }
        return true;
    }
    return actual == expected;
}

}  // namespace wd
