// The words and the picture of the advert on the screen, in the player's
// language. The overlay is a screen of the game like any other, so its texts
// come from the language files (keys "ADVERTLABEL", "ADVERTVIDEOLABEL",
// "ADVERTBONUSIN" with "{0}" for the seconds, "ADVERTBONUSEARNED" and
// "ADVERTTITLE" + the advert's number); a key the file lacks keeps the
// English words of the advert's setting.
#pragma once

#include <string>

#include "platform/house_adverts.h"

namespace wd {

class Engine;

struct AdvertCaptions {
    std::string title;
    std::string label;      // what the overlay is
    std::string countdown;  // a rewarded video's seconds to its bonus; empty for an interstitial
    std::string picture;    // the picture's name in the player's language, when there is one
};

AdvertCaptions CaptionsFor(Engine& engine, const AdvertOnScreen& advert);

}  // namespace wd
