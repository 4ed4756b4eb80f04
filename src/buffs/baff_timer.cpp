#include "buffs/baff_timer.h"

#include <string>

#include "platform/automation.h"

namespace wd {

BaffTimer::BaffTimer(Engine& engine) : engine_(engine) {}

void BaffTimer::Register(Automation& console) {
    const std::string name = "BaffTimer";
    console.BoolField(name, "Pause", Pause);
    console.IntField(name, "StopBannerTimerSeconds", StopBannerTimerSeconds);
}

}  // namespace wd
