// Outside JSON and the messages that quote it: the nesting limit, repeated
// keys, and excerpts that stay short and printable whatever they quote.
#include "platform/json_input.h"

#include <gtest/gtest.h>

#include <string>

namespace wd {
namespace {

// Puts `depth` copies of `open` before `inner` and as many copies of `close` after it, so the
// brackets balance: Nested(2, "[", "]") gives "[[1]]", and opening with {"a": instead gives
// {"a":{"a":1}}.
std::string Nested(int depth, const std::string& open, const std::string& close, const std::string& inner = "1") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// True when nothing in `text` is a control character a terminal would obey.
bool Printable(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed, and then 0xC2 would be negative and count as below 0x20, so
        // the bytes are compared unsigned.
        const auto c = static_cast<unsigned char>(text[i]);
        // 0xFF cannot occur in valid UTF-8, so finding one means a raw byte was copied into the
        // message.
        if (c < 0x20 || c == 0x7F || c == 0xFF) return false;
        // In UTF-8 the C1 controls U+0080 to U+009F are 0xC2 followed by 0x80 to 0x9F. From 0xA0
        // on, the same lead byte starts ordinary characters, so the second byte decides.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) return false;
    }
    return true;
}

// Each case must be refused with its kind, a null value and a message that is short and printable,
// even where the input is 10 MB or nests 100,000 deep.
TEST(JsonInput, ShapesItCannotTakeAreRefusedSayingWhere) {
    using Kind = JsonInputError::Kind;
    const std::string huge(10'000'000, 'a');
    const struct {
        std::string name;
        std::string text;
        Kind kind;
        std::string says;  // a part of the message
        std::string key;   // the repeated key
    } cases[] = {
        {"lists 100,000 deep", Nested(100'000, "[", "]"), Kind::TooDeep, "nest more than 100 deep", ""},
        {"objects 100,000 deep", Nested(100'000, "{\"a\":", "}"), Kind::TooDeep, "a.a.a.a", ""},
        {"one past the limit", Nested(kJsonNestingLimit + 1, "[", "]"), Kind::TooDeep, "[0][0]", ""},
        {"a key twice", R"({"a": 1, "b": 2, "a": 3})", Kind::RepeatedKey, "the key \"a\" is there twice", "a"},
        {"a key twice, once escaped", R"({"layers": [{}, {"tracks": {"x": 1, "\u0078": 2}}]})",
         Kind::RepeatedKey, "layers[1].tracks: the key \"x\"", "x"},
        {"a repeated key with a control character", "{\"a\\u001b\": 1, \"a\\u001b\": 2}", Kind::RepeatedKey,
         "\"a\\x1b\"", "a\x1b"},
        {"a syntax error on line 3", "{\n\"a\": 1,\n}", Kind::NotJson, "line 3: not valid JSON", ""},
        {"an unterminated 10 MB string", "{\n\"a\": \"" + huge, Kind::NotJson, "line 2: not valid JSON", ""},
        {"a 10 MB string with a line break in it", "[\"" + huge + "\n\"]", Kind::NotJson, "aaaa<U+000A>')", ""},
        {"a 10 MB key twice", "{\"" + huge + "\": 1, \"" + huge + "\": 2}", Kind::RepeatedKey, "bytes in all",
         huge},
        {"text after the value", "{} x", Kind::NotJson, "not valid JSON", ""},
        {"an unterminated string holding the library's own words", "[\"" + std::string(3000, 'a') +
         "'; expected " + std::string(3000, 'b'), Kind::NotJson, "missing closing quote", ""},
        {"a number past any double", "[1" + std::string(400, '0') + "]", Kind::NotJson, "number overflow", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const JsonInput input = ReadJsonInput(c.text);
        // Stops the test here on a missing error, because the lines below dereference it.
        ASSERT_TRUE(input.error);
        EXPECT_EQ(input.error->kind, c.kind);
        EXPECT_TRUE(input.value.is_null());
        EXPECT_NE(input.error->message.find(c.says), std::string::npos) << input.error->message;
        // The key comes back whole and unescaped, 10 MB long in one case, while the message quotes
        // it shortened. For the other kinds of error it is empty.
        EXPECT_EQ(input.error->key, c.key);
        EXPECT_LT(input.error->message.size(), 300u) << input.error->message.substr(0, 300);
        EXPECT_TRUE(Printable(input.error->message)) << input.error->message;
    }
}

// One name may occur in sibling objects and at several depths. Only a repeat within a single
// object is an error, so this text must read the same as with the plain parser.
TEST(JsonInput, WhatTheGameWritesReadsWhole) {
    const std::string text = R"({"a": [{"b": 1}, {"b": 2}], "b": {"b": {"b": "Привет"}}, "c": [[], {}]})";
    const JsonInput input = ReadJsonInput(text);
    ASSERT_FALSE(input.error) << input.error->message;
    EXPECT_EQ(input.value, nlohmann::json::parse(text));

    // Exactly kJsonNestingLimit lists still pass, and the table above has the refusal at one more,
    // so the two pin the limit from both sides.
    const JsonInput limit = ReadJsonInput(Nested(kJsonNestingLimit, "[", "]"));
    ASSERT_FALSE(limit.error) << limit.error->message;
    EXPECT_EQ(limit.value.dump(), Nested(kJsonNestingLimit, "[", "]"));
}

// The limit counts bytes of the input, not characters. "ППП" is 6 bytes, and with a limit of 3 one
// letter of 2 bytes fits while a second would end at byte 4, so the cut falls after the first.
TEST(JsonInput, ExcerptsAreShortAndEscaped) {
    const struct {
        std::string text;
        std::size_t limit;
        std::string shown;
    } cases[] = {
        {"plain text", 80, "plain text"},
        {"red\x1b[31m\a", 80, "red\\x1b[31m\\x07"},
        {"two\nlines\tand\r\x7f", 80, "two\\nlines\\tand\\r\\x7f"},
        {"\xc2\x9b" "2J", 80, "\\u009b2J"},            // a C1 control
        {"\xc2\xa0" "Привет", 80, "\xc2\xa0" "Привет"},  // the first character past them, and Cyrillic
        {"bad \xff\xc3(", 80, "bad \\xff\\xc3("},       // bytes that are not UTF-8
        {"\xed\xa0\x80", 80, "\\xed\\xa0\\x80"},         // a surrogate
        {std::string(100, 'a'), 10, "aaaaaaaaaa... (100 bytes in all)"},
        {"ППП", 3, "П... (6 bytes in all)"},           // cut at a character, not inside one
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Excerpt(c.text, c.limit), c.shown) << c.text;
    }
    // EscapeControls escapes without shortening: the 200 letters all stay and the escape byte
    // after them becomes four printable characters.
    EXPECT_EQ(EscapeControls(std::string(200, 'b') + "\x1b"), std::string(200, 'b') + "\\x1b");

    const std::string huge(10'000'000, 'z');
    EXPECT_LT(JsonExcerpt(nlohmann::json(huge)).size(), 120u);
    EXPECT_EQ(JsonExcerpt(nlohmann::json("\xff")), "\"\xef\xbf\xbd\"");  // no exception for text that is not UTF-8

    // The oversized part sits in the middle, so the shortened message has to keep both its
    // beginning, which says where, and its end, which says what was expected.
    const std::string message = ShortMessage("data/videos/a.json: layers[0]: unknown kind \"" + huge +
                                             "\" (picture, stars or fill)");
    EXPECT_LT(message.size(), 350u);
    // A search backwards from position 0 can match only at the very start, so this checks the
    // beginning of the message.
    EXPECT_EQ(message.rfind("data/videos/a.json: layers[0]: unknown kind \"zzz", 0), 0u) << message;
    EXPECT_NE(message.find("\" (picture, stars or fill)"), std::string::npos) << message;
}

}  // namespace
}  // namespace wd
