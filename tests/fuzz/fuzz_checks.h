// What every fuzz target checks of a message the game would print about the
// input: short, and nothing in it a terminal would obey. A breach aborts,
// which the fuzzer reports as a crash with the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace wd::fuzz {

// Generous: the longest messages name a file, an entry and a list of the
// keys an object may hold.
constexpr std::size_t kLongestMessage = 2000;

inline void Breach(const char* what, const std::string& message) {
    std::fprintf(stderr, "%s (%zu bytes): %.300s\n", what, message.size(), message.c_str());
    std::abort();
}

inline void CheckMessage(const std::string& message) {
    if (message.empty()) Breach("an empty message", message);
    if (message.size() > kLongestMessage) Breach("a message too long", message);
    for (std::size_t i = 0; i < message.size(); ++i) {
        const auto c = static_cast<unsigned char>(message[i]);
        const bool c1 = c == 0xC2 && i + 1 < message.size() && static_cast<unsigned char>(message[i + 1]) < 0xA0;
        if (c < 0x20 || c == 0x7F || c1) Breach("a control character in a message", message);
    }
}

}  // namespace wd::fuzz
