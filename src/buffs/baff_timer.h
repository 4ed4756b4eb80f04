// The buffs of cooked dishes: for each kind the seconds left and what it
// adds to the wishes. So far only what the kitchen itself needs: the pause
// that holds every buff countdown while the kitchen is open, and whether a
// stop-banner-timer buff is running. Applying dishes as buffs builds on it.
#pragma once

namespace wd {

class Automation;
class Engine;

class BaffTimer {
public:
    explicit BaffTimer(Engine& engine);

    // Set while the kitchen is open: every buff countdown stands still.
    bool Pause = false;
    // Seconds left of the stop-banner-timer buff; 0 when none runs, and
    // then leaving the kitchen restarts the banner countdown.
    int StopBannerTimerSeconds = 0;

    // Fields Pause, StopBannerTimerSeconds under "BaffTimer".
    void Register(Automation& console);

private:
    [[maybe_unused]] Engine& engine_;
};

}  // namespace wd
