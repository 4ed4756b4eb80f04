/*
 * Runs the advert service for the scene and turns a watched advert into wallet money. InitAds
 * hooks up the listeners and asks for the first video; ManageADS shows an advert and notes in
 * typeDonate what it is for. The service's events come back through toGameThread_ to the On...
 * handlers, which log them, and two of these go on to PayPendingReward. typeDonate is thus the one
 * link between the request and the payment.
 */
#include "ads/init_ad.h"

#include <array>
#include <charconv>

#include "platform/automation.h"
#include "platform/engine.h"
#include "wish/my_money.h"
#include "wish/amount.h"

namespace wd {

std::string ShortestNumber(double value) {
    // 64 characters are ample: the longest shortest form of a double takes 24, so the result's
    // error code needs no check. to_chars writes no terminating zero, hence the string built from
    // the two pointers.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// The object is passed twice, once for each listener interface it implements.
InitAd::InitAd(Engine& engine) : engine_(engine), toGameThread_(engine.Events(), *this, *this) {}

InitAd::~InitAd() {
    // The service may outlive the scene (the desktop's runs across reloads):
    // once this returns it raises nothing more to this scene's queue.
    if (!listening_) return;
    // Skipped when InitAds never ran, since this object then set no listeners to take back.
    engine_.Adverts().SetRewardedVideoListener(nullptr);
    engine_.Adverts().SetInterstitialListener(nullptr);
}

void InitAd::InitAds() {
    AdvertService& service = engine_.Adverts();
    // With automatic caching off, a video loads only on an explicit Cache call, so each request
    // here is followed by one for the next.
    service.SetAutoCache(AdKind::RewardedVideo, false);
    service.Initialise(appKey, kAdRewardedVideo | kAdInterstitial, false);
    // Both listeners are in place before Cache, so the outcome of the first load is not missed.
    service.SetRewardedVideoListener(&toGameThread_);
    service.SetInterstitialListener(&toGameThread_);
    listening_ = true;
    service.SetUserAge(kUserAge);
    service.Cache(AdKind::RewardedVideo);
}

void InitAd::ManageADS(const std::string& type) {
    AdvertService& service = engine_.Adverts();
    if (service.IsLoaded(AdKind::RewardedVideo)) {
        service.Show(AdKind::RewardedVideo);
        // Set only when an advert was asked to show; with none loaded an earlier value stays as it
        // is.
        typeDonate = type;
    } else if (service.IsLoaded(AdKind::Interstitial)) {
        service.Show(AdKind::Interstitial);
        typeDonate = type;
    }
    service.Cache(AdKind::RewardedVideo);
}

void InitAd::InterstitialShow() { engine_.Adverts().Show(AdKind::Interstitial); }

void InitAd::PayPendingReward() {
    // An empty typeDonate compares unequal to the text, so without a pending reward nothing is
    // paid.
    if (typeDonate == kBonusAurelites) {
        RaiseAmount(myMoney->Aurelites, kBonusAmount);
        myMoney->UpdateInfo();
    }
    // Cleared whatever the type was, so a second event for the same advert cannot pay again.
    typeDonate.reset();
}

void InitAd::Log(const std::string& line) { engine_.Logger().Info(line); }

void InitAd::OnRewardedVideoLoaded(bool /*isPrecache*/) { Log("Video loaded"); }
void InitAd::OnRewardedVideoFailedToLoad() { Log("Video failed"); }
void InitAd::OnRewardedVideoShowFailed() { Log("Video show failed"); }
void InitAd::OnRewardedVideoShown() { Log("Video shown"); }
void InitAd::OnRewardedVideoClicked() { Log("Video clicked"); }
void InitAd::OnRewardedVideoClosed(bool /*finished*/) { Log("Video closed"); }
void InitAd::OnRewardedVideoFinished(double amount, const std::string& name) {
    // The service's amount and name are only logged; the sum paid is kBonusAmount.
    Log("Reward: " + ShortestNumber(amount) + " " + name);
    PayPendingReward();
}
void InitAd::OnRewardedVideoExpired() { Log("Video expired"); }

void InitAd::OnInterstitialLoaded(bool /*isPrecache*/) { Log("Interstitial loaded"); }
void InitAd::OnInterstitialFailedToLoad() { Log("Interstitial failed"); }
void InitAd::OnInterstitialShowFailed() { Log("Interstitial show failed"); }
// An interstitial pays as soon as it is shown, whereas a video pays on its finished event.
void InitAd::OnInterstitialShown() {
    Log("Interstitial opened");
    PayPendingReward();
}
void InitAd::OnInterstitialClosed() { Log("Interstitial closed"); }
void InitAd::OnInterstitialClicked() { Log("Interstitial clicked"); }
void InitAd::OnInterstitialExpired() { Log("Interstitial expired"); }

void InitAd::Register(Automation& console) {
    const std::string name = "InitAd";
    console.Reference(name, "myMoney", myMoney, "MyMoney");
    console.Field(name, "typeDonate", [this] { return typeDonate ? Json(*typeDonate) : Json(nullptr); });
    console.Op(name, "InitAds", [this](const std::vector<std::string>&) { InitAds(); });
    console.Op(name, "ManageADS", [this](const std::vector<std::string>& args) {
        if (args.size() != 1) throw AutomationError("InitAd.ManageADS takes the reward type, e.g. BonusAurelites");
        ManageADS(args[0]);
    });
    console.Op(name, "InterstitialShow", [this](const std::vector<std::string>&) { InterstitialShow(); });
}

}  // namespace wd
