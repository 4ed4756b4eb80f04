// Wiring of the player's settings in the settings panel (GameSettings): the
// volume slider and its value, and the check marks of the three toggles, all
// in data/scene/panels.json.
#pragma once

namespace wd {

class GameSettings;
class Wiring;

// Throws DataError naming the object that is missing or lacks its widget.
void WireGameSettings(const Wiring& wiring, GameSettings& settings);

}  // namespace wd
