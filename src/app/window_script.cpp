/*
 * Plays a list of text lines into the running game, one batch per due time, and writes memory and
 * frame figures to a stream. The constructor loads the lines and sets the first due time. Step has
 * to be called once per frame, because it counts the frames as well as deciding whether the next
 * batch is due. A wait line ends a batch, and a close line makes Step return true so that the
 * caller can shut the window.
 */
#include "app/window_script.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/console.h"
#include "app/renderer.h"
#include "app/scene_host.h"

namespace wd {

namespace {

// The window has its first frames and the disclaimer in before the script.
constexpr Uint64 kFirstWaitMs = 1500;

// "VmRSS:   1234 kB" -> "1234 kB".
std::string StatusField(const std::string& name) {
    // Where this path does not exist, the first getline fails and the answer is "?", the same as
    // for a field that is not listed.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            const std::size_t value = line.find_first_not_of(" \t", name.size() + 1);
            return value == std::string::npos ? std::string() : line.substr(value);
        }
    }
    return "?";
}

}  // namespace

WindowScript::WindowScript(std::ostream& out) : out_(out) {
    const char* file = std::getenv("WISHES_DISHES_WINDOW_SCRIPT");
    if (file == nullptr || *file == '\0') return;
    std::ifstream in(file);
    if (!in) {
        out_ << "window script: cannot read " << file << "\n";
        return;
    }
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
    due_ = SDL_GetTicks64() + kFirstWaitMs;
}

bool WindowScript::Step(SceneHost& host, const Renderer& renderer) {
    ++frames_;
    if (!renderer.LastFrame().unchanged) ++drawn_;  // the frame before this step
    if (!Active() || SDL_GetTicks64() < due_) return false;
    std::string commands;
    while (at_ < lines_.size()) {
        const std::string line = lines_[at_++];
        if (line.rfind("wait ", 0) == 0) {
            double seconds = 0;
            const std::string value = line.substr(5);
            const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
            // The negated range test also catches NaN, which from_chars can parse and which fails
            // both comparisons. A rejected line counts as a wait of 0: the batch still ends here
            // and the rest follows at a later step.
            if (error != std::errc() || !(seconds >= 0 && seconds <= 3600)) {
                out_ << "window script: \"" << line << "\" wants seconds from 0 to 3600\n";
                seconds = 0;
            }
            // "wait 0.25" becomes 250 ms. The time runs from here, before the gathered commands
            // are run below, so their own duration counts toward the wait.
            due_ = SDL_GetTicks64() + static_cast<Uint64>(std::lround(seconds * 1000.0));
            break;
        }
        if (line.rfind("memory ", 0) == 0) {
            // This reads the figures at once, while console commands are only gathered here and
            // run after the loop. A wait line between the two lets the commands take effect before
            // the measure.
            Measure(line.substr(7), renderer);
        } else if (line == "close") {
            at_ = lines_.size();
            return true;
        } else {
            commands += line + "\n";
        }
    }
    if (!commands.empty()) {
        std::istringstream in(commands);
        std::ostringstream results;
        if (RunConsole(host, in, results, ConsoleHooks{}) != 0) out_ << "window script: " << results.str();
    }
    return false;
}

void WindowScript::Measure(const std::string& label, const Renderer& renderer) {
    constexpr double kMiB = 1024.0 * 1024.0;
    std::ostringstream line;
    line.precision(1);
    line << std::fixed << "memory " << label << ": VmRSS " << StatusField("VmRSS") << ", VmHWM "
         << StatusField("VmHWM") << "; pictures " << static_cast<double>(renderer.PictureBytes()) / kMiB
         << " MiB, texts " << static_cast<double>(renderer.CachedTextPixels()) * 4.0 / kMiB << " MiB";
    // The frame rate since the last measure shows whether pacing holds.
    const Uint64 now = SDL_GetTicks64();
    // The first measure has no earlier time to compare with and prints no rate. Later, 300 frames
    // in 5000 ms print as 60.0 frames/s.
    if (measuredAt_ != 0 && now > measuredAt_) {
        const double seconds = static_cast<double>(now - measuredAt_) / 1000.0;
        line << "; " << static_cast<double>(frames_) / seconds << " frames/s, "
             << static_cast<double>(drawn_) / seconds << " drawn";
    }
    line << "\n";
    measuredAt_ = now;
    frames_ = 0;
    drawn_ = 0;
    out_ << line.str() << std::flush;
}

}  // namespace wd
