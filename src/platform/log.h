// Log lines at information and error level. The game writes them to the
// standard error stream; tests capture them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace wd {

enum class LogLevel { Info, Error };

class Log {
public:
    void Info(const std::string& line) { Write(LogLevel::Info, line); }
    void Error(const std::string& line) { Write(LogLevel::Error, line); }
    void Write(LogLevel level, const std::string& line);

    // Where lines go besides the kept list; by default the standard error stream.
    std::function<void(LogLevel, const std::string&)> sink;
    bool echoToStderr = true;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(const std::string& fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
};

}  // namespace wd
