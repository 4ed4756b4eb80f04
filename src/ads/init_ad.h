// The game's side of the advertising service. For now only the interstitial
// that the menu asks for after every 30 commands: it is noted in the log.
// Setting the service up, the rewarded videos and the bonus they pay come
// with the advertising service itself.
#pragma once


namespace wd {

class Automation;
class Engine;
class MyMoney;

class InitAd {
public:
    explicit InitAd(Engine& engine);

    MyMoney* myMoney = nullptr;  // receives the advertising bonus; set by the scene (scene/links.cpp)

    // Shows an interstitial advert, without asking whether one is loaded.
    void InterstitialShow();

    // The reference myMoney and the operation InterstitialShow.
    void Register(Automation& console);

private:
    Engine& engine_;
};

}  // namespace wd
