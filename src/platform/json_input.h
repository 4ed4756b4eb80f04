// JSON and text that come from outside the program (data files, backups,
// values typed on the console, replies from the network) and the messages
// that quote them.
//
// Outside JSON is read with a nesting limit and refuses an object that holds
// a key twice: everything that walks a JSON value (copying, printing,
// comparing) recurses once per level, so a value nested 100,000 deep would
// exhaust the stack long after it was read; and of a repeated key the JSON
// library keeps only the last, which hides a mistake in a data file or a
// tampered backup.
//
// Messages never quote more than a short excerpt of what came from outside,
// and show control characters (and bytes that are not UTF-8) escaped, so
// that a 10 MB string or a terminal escape sequence in a file stays a short,
// harmless line on the terminal.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace wd {

// Objects and lists may nest this deep in outside JSON. The game's own data
// nests less than 20 deep; a backup 3.
constexpr int kJsonNestingLimit = 100;

struct JsonInputError {
    enum class Kind {
        NotJson,      // a syntax error
        TooDeep,      // objects and lists nested deeper than the limit
        RepeatedKey,  // one object holds a key twice
    };
    Kind kind = Kind::NotJson;
    // Where the fault is, as the data loader names entries ("layers[2].tracks",
    // empty for the top level; printable, and cut when long); for a repeated
    // key, the object that holds it.
    std::string where;
    std::string key;  // the repeated key (as read: it may hold anything)
    int line = 0;     // 1 for the first line; 0 when not known
    // One short, printable line saying what is wrong, without the file name,
    // e.g. "line 3, column 7: not valid JSON (unexpected '}')".
    std::string message;
};

struct JsonInput {
    nlohmann::json value;                 // null when there is an error
    std::optional<JsonInputError> error;  // empty when `value` was read
};

// Reads outside JSON: the whole text must be one JSON value.
JsonInput ReadJsonInput(std::string_view text);

// `text` fit to quote in a message: control characters, and bytes that are
// not UTF-8, escaped (\n, \t, \x1b, \u009b, \xff); longer than `limit` bytes,
// cut at a character and followed by "... (N bytes in all)".
std::string Excerpt(std::string_view text, std::size_t limit = 80);

// `text` with its control characters escaped as by Excerpt, but whole.
std::string EscapeControls(std::string_view text);

// A JSON value as a message quotes it: its JSON text, cut as by Excerpt.
std::string JsonExcerpt(const nlohmann::json& value, std::size_t limit = 80);

// A message (that may quote outside text anywhere) made short and
// printable: every part between double quotes longer than 200 bytes is cut
// to an excerpt, control characters are escaped, and the whole is cut at
// `limit`.
std::string ShortMessage(std::string_view message, std::size_t limit = 1000);

}  // namespace wd
