// The words and the picture of the advert on the screen, in the player's
// language. The overlay is a screen of the game like any other, so its texts
// come from the language files (keys "ADVERTLABEL", "ADVERTVIDEOLABEL",
// "ADVERTBONUSIN" with "{0}" for the seconds, "ADVERTBONUSEARNED" and
// "ADVERTTITLE" + the advert's number); a key the file lacks keeps the
// English words of the advert's setting.
#pragma once

#include <map>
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

// The overlay's words of the language last asked for, read from its language
// file once rather than at every frame the advert is drawn.
class AdvertWords {
public:
    const std::map<std::string, std::string>& For(Engine& engine, const std::string& language);

private:
    std::string language_;
    bool read_ = false;
    std::map<std::string, std::string> words_;
};

AdvertCaptions CaptionsFor(Engine& engine, const AdvertOnScreen& advert, AdvertWords& words);

}  // namespace wd
