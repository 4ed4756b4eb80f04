#include "menu/parameters.h"

#include <string>

#include "platform/engine.h"

namespace wd {

Parameters::Parameters(Engine& engine) : engine_(engine) {}

void Parameters::Start() { engine_.Tasks().Start(this, &Parameters::Timer); }

Task Parameters::Timer() {
    co_await Wait(kRefreshSeconds);
    // Read as it is: a clean-up first would show less than the game holds.
    UsedMemory->text = std::to_string(engine_.Os().MemoryInUse());
    engine_.Tasks().Start(this, &Parameters::Timer);
}

}  // namespace wd
