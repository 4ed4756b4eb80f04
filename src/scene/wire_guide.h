// Wiring of the guide (GuideManager): the objects of data/scene/guide.json
// (its root with the guide's clips, the mask, the sparkles, the topic menu,
// the page window whose viewport scrolls the two pages, the sound source),
// the main screen it hides, and its three sounds.
#pragma once

namespace wd {

class GuideManager;
class Wiring;

inline constexpr const char* kGuidePanel = "GuidePanel";

// Sets the guide's objects, particle effects and sounds. Throws DataError
// naming the object, clip or sound that is missing or lacks its widget.
void WireGuide(const Wiring& wiring, GuideManager& guide);

}  // namespace wd
