// Wiring of the buff countdowns (BaffTimer): the buff indicators on the main
// screen of data/scene/main_screen.json, a bar per buff kind under
// "MainScreen/Content/BuffBars" (named after the kind, "ChanceUpFill" and so
// on, each with an image whose vertical fill shows the time left) and the
// backdrop "BlackPanel" behind them.
#pragma once

namespace wd {

class BaffTimer;
class Wiring;

inline constexpr const char* kBuffBars = "MainScreen/Content/BuffBars";

// Sets the indicators. Throws DataError naming the object that is missing
// or lacks its image.
void WireBaffTimer(const Wiring& wiring, BaffTimer& timer);

}  // namespace wd
