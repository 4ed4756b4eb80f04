// The memory display of the diagnostics corner: once a second it writes how
// much memory the game is using, in bytes. It runs in every game; the corner
// is shown only when the game is started with --diagnostics.
#pragma once

#include "platform/tasks.h"
#include "platform/widgets.h"

namespace wd {

class Engine;

class Parameters {
public:
    // Seconds between two readings.
    static constexpr double kRefreshSeconds = 1.0;

    explicit Parameters(Engine& engine);

    Text* UsedMemory = nullptr;  // the memory in use, plain digits (wired)

    // Scene start: the display's task starts once.
    void Start();
    // Waits a second, writes the memory in use and starts the next link.
    Task Timer();

private:
    Engine& engine_;
};

}  // namespace wd
