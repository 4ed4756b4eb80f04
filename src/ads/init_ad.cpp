#include "ads/init_ad.h"

#include "platform/automation.h"
#include "platform/engine.h"

namespace wd {

InitAd::InitAd(Engine& engine) : engine_(engine) {}

void InitAd::InterstitialShow() { engine_.Logger().Info("Interstitial requested"); }

void InitAd::Register(Automation& console) {
    console.Reference("InitAd", "myMoney", myMoney, "MyMoney");
    console.Op("InitAd", "InterstitialShow",
               [this](const std::vector<std::string>&) { InterstitialShow(); });
}

}  // namespace wd
