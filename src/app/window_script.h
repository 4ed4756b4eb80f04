// Console commands fed to the game in a real window, for measuring what the
// window costs on a screen (its memory, its frames) without a hand on the
// mouse. The script is named by $WISHES_DISHES_WINDOW_SCRIPT; see
// docs/CONSOLE.md.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace wd {

class SceneHost;
class Renderer;

class WindowScript {
public:
    // The script named by the environment, or none (Active() false). A
    // script that cannot be read is said so on `out` and not run.
    WindowScript(std::ostream& out);

    bool Active() const { return !lines_.empty() && at_ < lines_.size(); }

    // Runs the commands that are due, up to the next wait. True once the
    // script asked for the window to close.
    bool Step(SceneHost& host, const Renderer& renderer);

private:
    void Measure(const std::string& label, const Renderer& renderer);

    std::ostream& out_;
    std::vector<std::string> lines_;
    std::size_t at_ = 0;
    Uint64 due_ = 0;  // SDL ticks
    Uint64 measuredAt_ = 0;
    std::uint64_t frames_ = 0;  // since the last measure
    std::uint64_t drawn_ = 0;   // of those, drawn and presented
};

}  // namespace wd
