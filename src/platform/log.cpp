#include "platform/log.h"

#include <cstdio>

#include "platform/json_input.h"

namespace wd {

void Log::Write(LogLevel level, const std::string& line) {
    // Keep a bounded tail so that a long session does not grow without end.
    if (lines_.size() >= 4096) lines_.erase(lines_.begin(), lines_.begin() + 1024);
    lines_.push_back({level, line});
    if (sink) sink(level, line);
    if (echoToStderr) {
        // Lines quote files and replies from outside: nothing in them may
        // reach the terminal as a command.
        std::fprintf(stderr, "%s %s\n", level == LogLevel::Error ? "[error]" : "[info]",
                     EscapeControls(line).c_str());
    }
}

bool Log::Contains(const std::string& fragment) const {
    for (const Line& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace wd
