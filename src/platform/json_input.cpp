#include "platform/json_input.h"

#include <set>
#include <vector>

namespace wd {

namespace {

// The length of the UTF-8 character that starts at `at`, or 0 when the bytes
// there are not one (a stray continuation byte, an overlong form, a
// surrogate, a cut sequence).
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// The escape of a byte (\x1b) or of a character (\u009b).
std::string Escaped(const char* prefix, unsigned value, int digits) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out = prefix;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
    return out;
}

// Appends the character of `length` bytes at `at`, escaped when a terminal
// could take it for a command.
void AppendPrintable(std::string& out, std::string_view text, std::size_t at, std::size_t length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (length == 0) {
        out += Escaped("\\x", lead, 2);
    } else if (length == 1 && (lead < 0x20 || lead == 0x7F)) {
        switch (lead) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += Escaped("\\x", lead, 2); break;
        }
    } else if (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
        // U+0080 to U+009F: the C1 controls, which some terminals obey.
        out += Escaped("\\u", static_cast<unsigned char>(text[at + 1]), 4);
    } else {
        out.append(text.substr(at, length));
    }
}

std::string Printable(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = Utf8Length(text, at);
        const std::size_t step = length == 0 ? 1 : length;
        if (at + step > limit) break;
        AppendPrintable(out, text, at, length);
        at += step;
    }
    if (at < text.size()) out += "... (" + std::to_string(text.size()) + " bytes in all)";
    return out;
}

// Thrown from inside the parser to stop it at the first fault of shape.
struct StopReading {
    JsonInputError error;
};

// Where the parser is, kept as it goes: one entry per open object or list.
class ReadingPlace {
public:
    bool Event(int depth, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                if (depth >= kJsonNestingLimit) {
                    Stop(JsonInputError::Kind::TooDeep, Where(open_.size()), "",
                         "objects and lists nest more than " + std::to_string(kJsonNestingLimit) +
                             " deep");
                }
                open_.push_back(Open{event == Event::object_start, {}, {}, 0});
                break;
            case Event::key: {
                Open& object = open_.back();
                object.key = parsed.get<std::string>();
                if (!object.keys.insert(object.key).second) {
                    Stop(JsonInputError::Kind::RepeatedKey, Where(open_.size() - 1), object.key,
                         "the key \"" + Excerpt(object.key) + "\" is there twice");
                }
                break;
            }
            case Event::object_end:
            case Event::array_end:
                open_.pop_back();
                Completed();
                break;
            case Event::value:
                Completed();
                break;
        }
        return true;
    }

private:
    struct Open {
        bool object = false;
        std::set<std::string> keys;  // of an object, so far
        std::string key;             // of an object: the member being read
        std::size_t index = 0;       // of a list: the element being read
    };

    void Completed() {
        if (!open_.empty() && !open_.back().object) ++open_.back().index;
    }

    // The entry inside the first `count` open objects and lists, as the data
    // loader names entries ("layers[2].tracks"), for a message: cut after a
    // few steps, every key an excerpt.
    std::string Where(std::size_t count) const {
        std::string where;
        for (std::size_t i = 0; i < count; ++i) {
            if (where.size() > 60) return where + "...";
            if (open_[i].object) {
                where += (where.empty() ? "" : ".") + Excerpt(open_[i].key, 40);
            } else {
                where += "[" + std::to_string(open_[i].index) + "]";
            }
        }
        return where;
    }

    [[noreturn]] static void Stop(JsonInputError::Kind kind, const std::string& where, const std::string& key,
                                  const std::string& problem) {
        JsonInputError error;
        error.kind = kind;
        error.where = where;
        error.key = key;
        error.message = (where.empty() ? "" : where + ": ") + problem;
        throw StopReading{std::move(error)};
    }

    std::vector<Open> open_;
};

// The library's message without its prefix, and with the token it had read
// (which can be a whole 10 MB string) cut to its last characters, where the
// fault is.
std::string SyntaxMessage(const std::string& what) {
    std::string message = what;
    const std::size_t name = message.find("] ");
    if (message.rfind("[json.exception.", 0) == 0 && name != std::string::npos) message = message.substr(name + 2);
    const std::size_t position = message.find(": ");
    if (message.rfind("parse error", 0) == 0 && position != std::string::npos) {
        message = message.substr(position + 2);
    }
    const std::string marker = "; last read: '";
    const std::size_t token = message.find(marker);
    if (token == std::string::npos) return Excerpt(message, 120);
    const std::size_t start = token + marker.size();
    std::size_t end = message.rfind("'; expected ");
    if (end == std::string::npos || end < start) end = message.size() - 1;
    if (end < start) end = start;
    std::string_view read = std::string_view(message).substr(start, end - start);
    constexpr std::size_t kTail = 40;
    std::string shown;
    if (read.size() > kTail) {
        std::size_t from = read.size() - kTail;
        while (from < read.size() && (static_cast<unsigned char>(read[from]) & 0xC0) == 0x80) ++from;
        shown = "..." + EscapeControls(read.substr(from));
    } else {
        shown = EscapeControls(read);
    }
    // What follows the token is the library's "; expected ..." unless the
    // token itself held those words: cut it too.
    return Excerpt(message.substr(0, start), 200) + shown + Excerpt(std::string_view(message).substr(end), 60);
}

}  // namespace

JsonInput ReadJsonInput(std::string_view text) {
    JsonInput input;
    ReadingPlace place;
    const nlohmann::json::parser_callback_t callback = [&place](int depth, nlohmann::json::parse_event_t event,
                                                               nlohmann::json& parsed) {
        return place.Event(depth, event, parsed);
    };
    try {
        input.value = nlohmann::json::parse(text.begin(), text.end(), callback);
    } catch (const StopReading& stop) {
        input.value = nullptr;
        input.error = stop.error;
    } catch (const nlohmann::json::parse_error& error) {
        input.value = nullptr;
        JsonInputError failure;
        failure.kind = JsonInputError::Kind::NotJson;
        const std::size_t byte = std::min<std::size_t>(error.byte, text.size());
        failure.line = 1;
        for (std::size_t i = 0; i + 1 < byte; ++i) failure.line += text[i] == '\n' ? 1 : 0;
        failure.message = "line " + std::to_string(failure.line) + ": not valid JSON (" +
                          SyntaxMessage(error.what()) + ")";
        input.error = std::move(failure);
    } catch (const nlohmann::json::exception& error) {
        // A number past what a double holds, which the library reports as
        // out of range rather than as a syntax error; it quotes the number whole.
        input.value = nullptr;
        JsonInputError failure;
        failure.kind = JsonInputError::Kind::NotJson;
        failure.message = "not valid JSON (" + SyntaxMessage(error.what()) + ")";
        input.error = std::move(failure);
    }
    return input;
}

std::string Excerpt(std::string_view text, std::size_t limit) { return Printable(text, limit); }

std::string EscapeControls(std::string_view text) { return Printable(text, text.size()); }

std::string JsonExcerpt(const nlohmann::json& value, std::size_t limit) {
    // A long string is cut before it is turned into JSON text, not after.
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.size() > limit) return "\"" + Excerpt(text, limit) + "\"";
    }
    return Excerpt(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), limit);
}

std::string ShortMessage(std::string_view message, std::size_t limit) {
    // Long enough for any object path of the scene.
    constexpr std::size_t kQuoted = 200;
    std::string out;
    bool inside = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= message.size(); ++i) {
        if (i < message.size() && message[i] != '"') continue;
        const std::string_view part = message.substr(start, i - start);
        out += inside ? Excerpt(part, kQuoted) : EscapeControls(part);
        if (i < message.size()) out += '"';
        inside = !inside;
        start = i + 1;
    }
    return out.size() > limit ? Excerpt(out, limit) : out;
}

}  // namespace wd
