// How the console reads one line of a script: its words, and the value a
// word stands for. Kept apart from the commands so that tests and the fuzzer
// can read lines without a scene.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace wd {

// A line the console cannot read: an open quote, a value it cannot take.
class ConsoleLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ConsoleWord {
    std::string text;
    bool quoted = false;  // written with "double quotes" (in whole or in part)
};

// Splits a line into words at spaces and tabs. "Double quotes" hold a word
// with spaces (\" and \\ inside them stand for " and \); a '#' that starts a
// word outside quotes starts a comment.
std::vector<ConsoleWord> SplitConsoleLine(const std::string& line);

// A value as typed: a quoted word is a string ("10" is the string 10);
// otherwise JSON when the word reads as JSON (10, true, null, [1,2]), else
// the word itself as a string (Hello). JSON nested past the limit of outside
// JSON is an error.
nlohmann::json ConsoleValue(const ConsoleWord& word);

// Equality for expectations: integers exactly, other numbers within a
// millionth (fields of the game are single-precision floats), the rest as JSON.
bool SameConsoleValue(const nlohmann::json& actual, const nlohmann::json& expected);

}  // namespace wd
