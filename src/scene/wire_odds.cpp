/*
 * Connects OddsPanel to its text widgets in two places of the scene: the details window and the
 * pity counter on the main screen. Texts that the panel fills in go into named fields, while fixed
 * captions go into Labels together with the language key of each. A missing object or text stops
 * the wiring at that point.
 */
#include "scene/wire_odds.h"

#include <string>

#include "menu/odds_panel.h"
#include "scene/wiring.h"

namespace wd {

namespace {

// Names the asking side in the lookups.
constexpr const char* kWho = "the odds panel (OddsPanel)";

// Built at program start, so WireOdds must not run while static objects are still being
// initialised.
const std::string kWindow = std::string(kOddsPanel) + "/Window";

// Makes a full path from one relative to the window: "Kind" becomes "OddsPanel/Window/Kind".
std::string InWindow(const char* path) { return kWindow + "/" + path; }

// The panel's fixed labels and their language keys.
struct Label {
    // Relative to the window, since WireOdds passes it through InWindow.
    const char* path;
    const char* key;
};
const Label kLabels[] = {
    {"Title", "ODDSTITLE"},
    {"NextHead", "ODDSNEXTHEAD"},
    {"PityHead", "ODDSPITYHEAD"},
    {"FeaturedHead", "ODDSFEATUREDHEAD"},
    {"RatesHead", "ODDSRATESHEAD"},
    {"Note", "ODDSNOTE"},
};

}  // namespace

void WireOdds(const Wiring& wiring, OddsPanel& odds) {
    odds.Panel = wiring.Need(kOddsPanel, kWho);
    odds.Kind = wiring.NeedText(InWindow("Kind"), kWho);
    odds.FiveChance = wiring.NeedText(InWindow("FiveChance"), kWho);
    odds.FourChance = wiring.NeedText(InWindow("FourChance"), kWho);
    odds.ThreeChance = wiring.NeedText(InWindow("ThreeChance"), kWho);
    odds.BuffNote = wiring.NeedText(InWindow("BuffNote"), kWho);
    odds.SinceFive = wiring.NeedText(InWindow("SinceFive"), kWho);
    odds.SinceFour = wiring.NeedText(InWindow("SinceFour"), kWho);
    odds.FiveWithin = wiring.NeedText(InWindow("FiveWithin"), kWho);
    odds.FourWithin = wiring.NeedText(InWindow("FourWithin"), kWho);
    odds.SharedNote = wiring.NeedText(InWindow("SharedNote"), kWho);
    odds.Featured = wiring.NeedText(InWindow("Featured"), kWho);
    odds.FeaturedFive = wiring.NeedText(InWindow("FeaturedFive"), kWho);
    odds.FeaturedFour = wiring.NeedText(InWindow("FeaturedFour"), kWho);
    odds.Rates = wiring.NeedText(InWindow("Rates"), kWho);
    odds.CounterFive = wiring.NeedText(std::string(kPityCounter) + "/Five", kWho);
    odds.CounterFour = wiring.NeedText(std::string(kPityCounter) + "/Four", kWho);
    // Emptied so that wiring again does not list a label twice.
    odds.Labels.clear();
    for (const Label& label : kLabels) {
        odds.Labels.emplace_back(wiring.NeedText(InWindow(label.path), kWho), label.key);
    }
    // Added apart from the table because it lies under the pity counter, where InWindow would give
    // the wrong path. It comes last, making seven labels in all.
    odds.Labels.emplace_back(wiring.NeedText(std::string(kPityCounter) + "/Caption", kWho), "ODDSCOUNTER");
}

}  // namespace wd
