// The advertising service: rewarded videos and interstitials, told apart by
// their kind. The game asks for adverts through AdvertService and hears of
// them through the two listeners.
//
// A service may raise its events on any thread of its own. The game never
// registers its own listener with it directly but the hand-over below,
// which queues every event on the engine's cross-thread EventQueue, so that
// the game's listener runs on the game thread, between frames.
#pragma once

#include <mutex>
#include <string>

namespace wd {

class EventQueue;

enum class AdKind { RewardedVideo, Interstitial };

// One bit per kind, for Initialise.
inline constexpr int kAdRewardedVideo = 1;
inline constexpr int kAdInterstitial = 2;
inline int AdKindBit(AdKind kind) { return kind == AdKind::RewardedVideo ? kAdRewardedVideo : kAdInterstitial; }

class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void OnRewardedVideoLoaded(bool isPrecache) = 0;
    virtual void OnRewardedVideoFailedToLoad() = 0;
    virtual void OnRewardedVideoShowFailed() = 0;
    virtual void OnRewardedVideoShown() = 0;
    virtual void OnRewardedVideoClicked() = 0;
    virtual void OnRewardedVideoClosed(bool finished) = 0;
    virtual void OnRewardedVideoFinished(double amount, const std::string& name) = 0;
    virtual void OnRewardedVideoExpired() = 0;
};

class InterstitialListener {
public:
    virtual ~InterstitialListener() = default;
    virtual void OnInterstitialLoaded(bool isPrecache) = 0;
    virtual void OnInterstitialFailedToLoad() = 0;
    virtual void OnInterstitialShowFailed() = 0;
    virtual void OnInterstitialShown() = 0;
    virtual void OnInterstitialClosed() = 0;
    virtual void OnInterstitialClicked() = 0;
    virtual void OnInterstitialExpired() = 0;
};

// Called on the game thread. Setting a listener (null: none) waits for an
// event being raised to the old one, so that the old one may go once the
// call returns.
class AdvertService {
public:
    virtual ~AdvertService() = default;
    virtual void SetAutoCache(AdKind kind, bool on) = 0;
    // `kinds`: kAdRewardedVideo | kAdInterstitial.
    virtual void Initialise(const std::string& appKey, int kinds, bool consent) = 0;
    virtual void SetRewardedVideoListener(RewardedVideoListener* listener) = 0;
    virtual void SetInterstitialListener(InterstitialListener* listener) = 0;
    virtual void SetUserAge(int age) = 0;
    virtual void Cache(AdKind kind) = 0;
    virtual bool IsLoaded(AdKind kind) const = 0;
    virtual void Show(AdKind kind) = 0;
};

// Keeps the listeners a service has been given and raises its events to
// them from whichever thread the service runs them on.
class AdvertListeners {
public:
    void SetRewarded(RewardedVideoListener* listener);
    void SetInterstitial(InterstitialListener* listener);

    // Runs `event` with the listener of its kind, if there is one, while
    // holding the lock that Set* waits for.
    template <typename Event>
    void Rewarded(Event&& event) {
        std::lock_guard lock(mutex_);
        if (rewarded_ != nullptr) event(*rewarded_);
    }
    template <typename Event>
    void Interstitial(Event&& event) {
        std::lock_guard lock(mutex_);
        if (interstitial_ != nullptr) event(*interstitial_);
    }

private:
    std::mutex mutex_;
    RewardedVideoListener* rewarded_ = nullptr;
    InterstitialListener* interstitial_ = nullptr;
};

// The hand-over to the game thread: listens on any thread and posts every
// event, with its values copied, to `queue`, from where it reaches `game`'s
// listener when the engine drains the queue at the start of a frame.
class QueuedAdvertListener final : public RewardedVideoListener, public InterstitialListener {
public:
    QueuedAdvertListener(EventQueue& queue, RewardedVideoListener& rewarded, InterstitialListener& interstitial)
        : queue_(queue), rewarded_(rewarded), interstitial_(interstitial) {}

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

private:
    EventQueue& queue_;
    RewardedVideoListener& rewarded_;
    InterstitialListener& interstitial_;
};

}  // namespace wd
