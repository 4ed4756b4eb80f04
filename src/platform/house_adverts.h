// The desktop's advertising service: house adverts of our own, a picture of
// the game with a title, that the front-end shows full-screen over the game.
//
//  * An advert of a kind "loads" `loadSeconds` after it is asked for (by
//    Cache, or by automatic caching at Initialise and after each showing);
//    a loaded advert left unshown expires after `expirySeconds`.
//  * A rewarded video runs `videoSeconds` with its countdown; the player may
//    close it at any time. Closed early it sends "closed" (not finished);
//    watched to the end it sends "finished" with the reward, then "closed"
//    (finished), and goes.
//  * An interstitial stays until the player closes it, which the close button
//    allows after `interstitialCloseAfter` seconds.
//  * Showing an advert that is not loaded, or while another is shown, sends
//    "show failed"; asking for one before Initialise sends "failed to load".
//
// With Clock::Worker the service runs on a thread of its own on the real
// clock, and raises every event there. With Clock::Virtual (the console,
// screenshots, tests) it runs on the game's clock: the engine moves it on at
// the start of each frame. Either way the events go to the registered
// listeners, which for the game is the hand-over onto the engine's queue.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/adverts.h"

namespace wd {

struct HouseAdvert {
    std::string title;
    std::string picture;  // a picture of the scene's media, e.g. "banners/set0_kind0"
};

struct HouseAdvertTiming {
    double loadSeconds = 3.0;
    double videoSeconds = 15.0;
    double interstitialCloseAfter = 3.0;
    double expirySeconds = 3600.0;
    double rewardAmount = 1.0;
    std::string rewardName = "Aurelites";
};

// What is on the screen, for the front-end.
struct AdvertOnScreen {
    AdKind kind = AdKind::Interstitial;
    HouseAdvert advert;      // empty title and picture when no adverts were given
    std::size_t number = 0;  // which of the adverts it is, in their order
    double elapsed = 0.0;    // seconds since it was shown
    double secondsLeft = 0;  // rewarded video: until its end; interstitial: until it can be closed
    bool closable = false;
};

class HouseAdverts final : public AdvertService {
public:
    enum class Clock { Virtual, Worker };

    explicit HouseAdverts(Clock clock, HouseAdvertTiming timing = {});
    ~HouseAdverts() override;
    HouseAdverts(const HouseAdverts&) = delete;
    HouseAdverts& operator=(const HouseAdverts&) = delete;

    void SetAutoCache(AdKind kind, bool on) override;
    void Initialise(const std::string& appKey, int kinds, bool consent) override;
    void SetRewardedVideoListener(RewardedVideoListener* listener) override;
    void SetInterstitialListener(InterstitialListener* listener) override;
    void SetUserAge(int age) override;
    void Cache(AdKind kind) override;
    bool IsLoaded(AdKind kind) const override;
    void Show(AdKind kind) override;

    // The adverts shown, in turn (the scene's data sets them at every start).
    void SetAdverts(std::vector<HouseAdvert> adverts);
    const HouseAdvertTiming& Timing() const { return timing_; }
    int UserAge() const {
        std::lock_guard lock(mutex_);
        return userAge_;
    }

    // Clock::Virtual: moves the service on to `now` seconds of the game's
    // clock and raises what fell due, on the calling thread.
    void AdvanceTo(double now);

    // The player: the advert on the screen, if any; its close button (false
    // while it cannot be closed yet, or with nothing shown); a click on the
    // advert itself.
    std::optional<AdvertOnScreen> OnScreen() const;
    bool Close();
    void Click();

private:
    enum class Pending { RewardedFailedToLoad, RewardedShowFailed, RewardedClicked, InterstitialFailedToLoad,
                         InterstitialShowFailed, InterstitialClicked };
    struct KindState {
        bool autoCache = true;
        bool loading = false;
        bool loaded = false;
        double due = 0.0;  // loading: when it is loaded; loaded: when it expires
    };
    struct Showing {
        AdKind kind = AdKind::Interstitial;
        double start = 0.0;
        std::size_t advert = 0;
        bool shownSent = false;
        bool closeAsked = false;
    };
    using Event = std::function<void()>;

    double NowLocked() const;
    KindState& Of(AdKind kind) { return kinds_[kind == AdKind::RewardedVideo ? 0 : 1]; }
    const KindState& Of(AdKind kind) const { return kinds_[kind == AdKind::RewardedVideo ? 0 : 1]; }
    void StartLoading(KindState& state, double now) const;
    bool Closable(const Showing& showing, double now) const;
    // What fell due by `now`, as events to raise once the lock is let go.
    std::vector<Event> Step(double now);
    Event Raise(Pending pending);
    double NextDue() const;
    void WorkerLoop();
    void Wake();

    const Clock clock_;
    const HouseAdvertTiming timing_;
    AdvertListeners listeners_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    KindState kinds_[2];
    bool initialised_ = false;
    int initialisedKinds_ = 0;
    int userAge_ = 0;
    std::optional<Showing> showing_;
    std::vector<Pending> pending_;
    std::vector<HouseAdvert> adverts_;
    std::size_t nextAdvert_ = 0;
    double virtualNow_ = 0.0;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    bool quit_ = false;
    std::thread worker_;  // last: started once everything above is ready
};

}  // namespace wd
