// The game's side of the advertising service. For now only the interstitial
// that the menu asks for after every 30 commands: it is noted in the log.
// Setting the service up, the rewarded videos and the bonus they pay come
// with the advertising service itself.
#pragma once

#include "platform/automation.h"

namespace wd {

class Engine;
class MyMoney;

class InitAd {
public:
    explicit InitAd(Engine& engine);

    MyMoney* myMoney = nullptr;  // receives the advertising bonus

    // Shows an interstitial advert, without asking whether one is loaded.
    void InterstitialShow();

    // Operation InterstitialShow.
    void Register(Automation& console);

private:
    Engine& engine_;
};

}  // namespace wd
