// Wiring of the wish history (History): the history panel of
// data/scene/history.json, its six rows, its page number and heading, and
// the three name colours, which the panel's legend carries as the colours
// of its texts.
#pragma once

namespace wd {

class History;
class Wiring;

inline constexpr const char* kHistoryPanel = "HistoryPanel";

// Sets the panel's objects and colours. Throws DataError naming the object
// that is missing or lacks its widget.
void WireHistory(const Wiring& wiring, History& history);

}  // namespace wd
