// Wiring of the odds panel (OddsPanel): the details panel of
// data/scene/odds.json and the pity counter beside the wish buttons
// (data/scene/pity_counter.json, spliced into the main screen).
#pragma once

namespace wd {

class OddsPanel;
class Wiring;

inline constexpr const char* kOddsPanel = "OddsPanel";
inline constexpr const char* kPityCounter = "MainScreen/Content/PityCounter";

// Sets the panel's objects and texts. Throws DataError naming the object
// that is missing or lacks its text.
void WireOdds(const Wiring& wiring, OddsPanel& odds);

}  // namespace wd
