// The game's side of the advertising service. It sets the service up at
// scene start, shows a rewarded video (or, with none loaded, an
// interstitial) when the player asks for the bonus, shows interstitials when
// the menu asks for one, and pays the bonus when the service reports that an
// advert it showed for the bonus has been watched.
//
// It listens to both kinds of advert events, but only through the hand-over
// onto the engine's event queue: whatever thread the service raises an event
// on, the event's effect (the wallet) runs on the game thread.
#pragma once

#include <optional>
#include <string>

#include "platform/adverts.h"

namespace wd {

class Automation;
class Engine;
class MyMoney;

class InitAd final : public RewardedVideoListener, public InterstitialListener {
public:
    // The only reward type that pays, and what it pays.
    static constexpr const char* kBonusAurelites = "BonusAurelites";
    static constexpr int kBonusAmount = 16000;
    static constexpr int kUserAge = 13;

    explicit InitAd(Engine& engine);
    ~InitAd() override;
    InitAd(const InitAd&) = delete;
    InitAd& operator=(const InitAd&) = delete;

    MyMoney* myMoney = nullptr;  // receives the advertising bonus; set by the scene (scene/links.cpp)
    // The reward of the last advert shown for one, until it pays; none
    // before and after.
    std::optional<std::string> typeDonate;
    // The game's key at the advertising service: 48 hexadecimal digits, from
    // data/settings/adverts.json (scene/wire_ads.cpp).
    std::string appKey;

    // Scene start: the service set up, a rewarded video asked for.
    void InitAds();
    // Shows a rewarded video for the reward `type`, or an interstitial when
    // no video is loaded; nothing when neither is. A video is asked for
    // next time in every case.
    void ManageADS(const std::string& type);
    // Shows an interstitial without asking whether one is loaded.
    void InterstitialShow();

    void OnRewardedVideoLoaded(bool isPrecache) override;
    void OnRewardedVideoFailedToLoad() override;
    void OnRewardedVideoShowFailed() override;
    void OnRewardedVideoShown() override;
    void OnRewardedVideoClicked() override;
    void OnRewardedVideoClosed(bool finished) override;
    void OnRewardedVideoFinished(double amount, const std::string& name) override;
    void OnRewardedVideoExpired() override;
    void OnInterstitialLoaded(bool isPrecache) override;
    void OnInterstitialFailedToLoad() override;
    void OnInterstitialShowFailed() override;
    void OnInterstitialShown() override;
    void OnInterstitialClosed() override;
    void OnInterstitialClicked() override;
    void OnInterstitialExpired() override;

    // The reference myMoney; the field typeDonate (read-only: null or the
    // pending type); operations InitAds, ManageADS (type) and
    // InterstitialShow.
    void Register(Automation& console);

private:
    void PayPendingReward();
    void Log(const std::string& line);

    Engine& engine_;
    QueuedAdvertListener toGameThread_;
    bool listening_ = false;
};

// "1", "0.5": the shortest form that reads back as the same number.
std::string ShortestNumber(double value);

}  // namespace wd
