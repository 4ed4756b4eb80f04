/*
 * Hands the buff countdowns their backdrop and six fill bars, looked up by path in the scene,
 * which therefore has to be built first.
 */
#include "scene/wire_buffs.h"

#include <string>

#include "buffs/baff_timer.h"
#include "scene/wiring.h"

namespace wd {

namespace {

constexpr const char* kWho = "the buff countdowns (BaffTimer)";

// NeedImage is called for its check alone and the object is what gets returned. BlackPanel
// bypasses this helper, so no image is demanded of it.
Object* Bar(const Wiring& wiring, const char* name) {
    const std::string path = std::string(kBuffBars) + "/" + name;
    wiring.NeedImage(path, kWho);
    return wiring.Need(path, kWho);
}

}  // namespace

void WireBaffTimer(const Wiring& wiring, BaffTimer& timer) {
    timer.BlackPanel = wiring.Need(std::string(kBuffBars) + "/BlackPanel", kWho);
    timer.ChanceUpFill = Bar(wiring, "ChanceUpFill");
    timer.PassiveFactorFill = Bar(wiring, "PassiveFactorFill");
    timer.BannerRefreshFill = Bar(wiring, "BannerRefreshFill");
    timer.SellFoodFill = Bar(wiring, "SellFoodFill");
    timer.StopBannerTimerFill = Bar(wiring, "StopBannerTimerFill");
    timer.UniversalFill = Bar(wiring, "UniversalFill");
}

}  // namespace wd
