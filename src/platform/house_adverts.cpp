/*
 * Runs the timed life of an advert, from loading through showing to closing, as a small state
 * machine behind one mutex. The public calls only change that state or add to pending_; no
 * listener is called from them. Step compares the state with the time and returns the resulting
 * events, which AdvanceTo (virtual clock) or WorkerLoop (real clock) raises after letting the lock
 * go. Calls that may give the worker something to do end in Wake, so that it works out its next
 * deadline again.
 */
#include "platform/house_adverts.h"

#include <limits>
#include <utility>

namespace wd {

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

}  // namespace

HouseAdverts::HouseAdverts(Clock clock, HouseAdvertTiming timing) : clock_(clock), timing_(std::move(timing)) {
    if (clock_ == Clock::Worker) worker_ = std::thread([this] { WorkerLoop(); });
}

HouseAdverts::~HouseAdverts() {
    // With Clock::Virtual no thread was ever started, so there is nothing to stop.
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that the worker cannot miss it between testing quit_ and going to
        // sleep. The join then keeps the members alive until the loop has left.
        quit_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

// The caller holds mutex_, which guards virtualNow_. Both clocks count seconds from zero, the real
// one from construction.
double HouseAdverts::NowLocked() const {
    if (clock_ == Clock::Virtual) return virtualNow_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

void HouseAdverts::Wake() {
    if (clock_ == Clock::Worker) wake_.notify_all();
}

// A kind already loading or loaded keeps its due time, so asking again neither restarts the load
// nor puts off the expiry. With loadSeconds at 3, a request at 10 is due at 13, and another at 12
// changes nothing.
void HouseAdverts::StartLoading(KindState& state, double now) const {
    if (state.loading || state.loaded) return;
    state.loading = true;
    state.due = now + timing_.loadSeconds;
}

void HouseAdverts::SetAutoCache(AdKind kind, bool on) {
    {
        std::lock_guard lock(mutex_);
        KindState& state = Of(kind);
        state.autoCache = on;
        // Before the kind is initialised only the flag is kept, and Initialise starts the load
        // from it.
        if (on && initialised_ && (initialisedKinds_ & AdKindBit(kind)) != 0) StartLoading(state, NowLocked());
    }
    Wake();
}

void HouseAdverts::Initialise(const std::string& /*appKey*/, int kinds, bool /*consent*/) {
    // The house adverts are our own: the key names no account, and nothing
    // is collected about the player, with or without consent.
    {
        std::lock_guard lock(mutex_);
        initialised_ = true;
        // Kinds add up over repeated calls; a later call does not withdraw an earlier one.
        initialisedKinds_ |= kinds;
        for (AdKind kind : {AdKind::RewardedVideo, AdKind::Interstitial}) {
            KindState& state = Of(kind);
            if (state.autoCache && (kinds & AdKindBit(kind)) != 0) StartLoading(state, NowLocked());
        }
    }
    Wake();
}

void HouseAdverts::SetRewardedVideoListener(RewardedVideoListener* listener) { listeners_.SetRewarded(listener); }

void HouseAdverts::SetInterstitialListener(InterstitialListener* listener) {
    listeners_.SetInterstitial(listener);
}

void HouseAdverts::SetUserAge(int age) {
    // Every house advert suits every age; kept for completeness of the service.
    std::lock_guard lock(mutex_);
    userAge_ = age;
}

void HouseAdverts::Cache(AdKind kind) {
    {
        std::lock_guard lock(mutex_);
        if (!initialised_ || (initialisedKinds_ & AdKindBit(kind)) == 0) {
            // The failure is queued rather than reported here, so the listener hears of it from
            // the next Step and not from inside its own call.
            pending_.push_back(kind == AdKind::RewardedVideo ? Pending::RewardedFailedToLoad
                                                             : Pending::InterstitialFailedToLoad);
        } else {
            StartLoading(Of(kind), NowLocked());
        }
    }
    Wake();
}

bool HouseAdverts::IsLoaded(AdKind kind) const {
    std::lock_guard lock(mutex_);
    return Of(kind).loaded;
}

void HouseAdverts::Show(AdKind kind) {
    {
        std::lock_guard lock(mutex_);
        KindState& state = Of(kind);
        // One advert of either kind blocks both, until Step has cleared showing_.
        if (!state.loaded || showing_) {
            pending_.push_back(kind == AdKind::RewardedVideo ? Pending::RewardedShowFailed
                                                             : Pending::InterstitialShowFailed);
        } else {
            // The loaded advert is used up at once, so IsLoaded turns false before the "shown"
            // event goes out.
            state.loaded = false;
            Showing showing;
            showing.kind = kind;
            showing.start = NowLocked();
            // The counter runs on over both kinds: with three adverts the showings get 0, 1, 2, 0.
            // An empty list gives 0 and leaves the counter alone, which also avoids a division by
            // zero.
            showing.advert = adverts_.empty() ? 0 : nextAdvert_++ % adverts_.size();
            showing_ = showing;
        }
    }
    Wake();
}

void HouseAdverts::SetAdverts(std::vector<HouseAdvert> adverts) {
    std::lock_guard lock(mutex_);
    adverts_ = std::move(adverts);
}

bool HouseAdverts::Closable(const Showing& showing, double now) const {
    return showing.kind == AdKind::RewardedVideo || now - showing.start >= timing_.interstitialCloseAfter;
}

std::optional<AdvertOnScreen> HouseAdverts::OnScreen() const {
    std::lock_guard lock(mutex_);
    // An advert asked to close leaves the screen at once, although showing_ stays set until the
    // next Step sends the "closed" event.
    if (!showing_ || showing_->closeAsked) return std::nullopt;
    const double now = NowLocked();
    AdvertOnScreen screen;
    screen.kind = showing_->kind;
    if (!adverts_.empty()) {
        // Taken modulo again because SetAdverts may have put in a shorter list since the advert
        // was shown.
        screen.number = showing_->advert % adverts_.size();
        screen.advert = adverts_[screen.number];
    }
    screen.elapsed = now - showing_->start;
    const double end = showing_->kind == AdKind::RewardedVideo ? timing_.videoSeconds : timing_.interstitialCloseAfter;
    // Held at zero because an interstitial stays up past its wait, and a video until the next
    // Step. A 15 second video at 4 seconds has 11 left.
    screen.secondsLeft = std::max(0.0, end - screen.elapsed);
    screen.closable = Closable(*showing_, now);
    return screen;
}

bool HouseAdverts::Close() {
    {
        std::lock_guard lock(mutex_);
        if (!showing_ || showing_->closeAsked || !Closable(*showing_, NowLocked())) return false;
        // Only a mark: Step sends the event and frees the screen. A second call before that
        // returns false.
        showing_->closeAsked = true;
    }
    Wake();
    return true;
}

void HouseAdverts::Click() {
    {
        std::lock_guard lock(mutex_);
        if (!showing_ || showing_->closeAsked) return;
        pending_.push_back(showing_->kind == AdKind::RewardedVideo ? Pending::RewardedClicked
                                                                   : Pending::InterstitialClicked);
    }
    Wake();
}

HouseAdverts::Event HouseAdverts::Raise(Pending pending) {
    switch (pending) {
        case Pending::RewardedFailedToLoad:
            return [this] { listeners_.Rewarded([](RewardedVideoListener& l) { l.OnRewardedVideoFailedToLoad(); }); };
        case Pending::RewardedShowFailed:
            return [this] { listeners_.Rewarded([](RewardedVideoListener& l) { l.OnRewardedVideoShowFailed(); }); };
        case Pending::RewardedClicked:
            return [this] { listeners_.Rewarded([](RewardedVideoListener& l) { l.OnRewardedVideoClicked(); }); };
        case Pending::InterstitialFailedToLoad:
            return [this] { listeners_.Interstitial([](InterstitialListener& l) { l.OnInterstitialFailedToLoad(); }); };
        case Pending::InterstitialShowFailed:
            return [this] { listeners_.Interstitial([](InterstitialListener& l) { l.OnInterstitialShowFailed(); }); };
        case Pending::InterstitialClicked:
            return [this] { listeners_.Interstitial([](InterstitialListener& l) { l.OnInterstitialClicked(); }); };
    }
    return [] {};
}

// Call with mutex_ held. The returned events keep their order: queued failures and clicks first,
// then loads and expiries, then those of the advert being shown.
std::vector<HouseAdverts::Event> HouseAdverts::Step(double now) {
    std::vector<Event> events;
    for (Pending pending : pending_) events.push_back(Raise(pending));
    pending_.clear();

    // These wrap a listener call for later; running it here would call the listener under the
    // lock.
    auto rewarded = [this](auto call) -> Event { return [this, call] { listeners_.Rewarded(call); }; };
    auto interstitial = [this](auto call) -> Event { return [this, call] { listeners_.Interstitial(call); }; };
    for (AdKind kind : {AdKind::RewardedVideo, AdKind::Interstitial}) {
        KindState& state = Of(kind);
        const bool video = kind == AdKind::RewardedVideo;
        // Each kind makes at most one of these two moves per step. The expiry counts from `now`,
        // not from the old due time, so after a long jump of the clock the advert is still
        // announced as loaded before it can expire.
        if (state.loading && now >= state.due) {
            state.loading = false;
            state.loaded = true;
            state.due = now + timing_.expirySeconds;
            events.push_back(video ? rewarded([](RewardedVideoListener& l) { l.OnRewardedVideoLoaded(false); })
                                   : interstitial([](InterstitialListener& l) { l.OnInterstitialLoaded(false); }));
        } else if (state.loaded && now >= state.due) {
            state.loaded = false;
            events.push_back(video ? rewarded([](RewardedVideoListener& l) { l.OnRewardedVideoExpired(); })
                                   : interstitial([](InterstitialListener& l) { l.OnInterstitialExpired(); }));
            if (state.autoCache) StartLoading(state, now);
        }
    }

    if (!showing_) return events;
    Showing& showing = *showing_;
    const bool video = showing.kind == AdKind::RewardedVideo;
    if (!showing.shownSent) {
        showing.shownSent = true;
        events.push_back(video ? rewarded([](RewardedVideoListener& l) { l.OnRewardedVideoShown(); })
                               : interstitial([](InterstitialListener& l) { l.OnInterstitialShown(); }));
    }
    // A close asked for before this step wins even if the video's time has also run out, so no
    // reward is sent then. An interstitial ends only by closeAsked.
    const bool watched = video && !showing.closeAsked && now - showing.start >= timing_.videoSeconds;
    if (!watched && !showing.closeAsked) return events;
    if (watched) {
        const double amount = timing_.rewardAmount;
        const std::string name = timing_.rewardName;
        events.push_back(rewarded([amount, name](RewardedVideoListener& l) { l.OnRewardedVideoFinished(amount, name); }));
    }
    if (video) {
        events.push_back(rewarded([watched](RewardedVideoListener& l) { l.OnRewardedVideoClosed(watched); }));
    } else {
        events.push_back(interstitial([](InterstitialListener& l) { l.OnInterstitialClosed(); }));
    }
    // Looked up before the reset, which destroys the object that `showing` refers to.
    KindState& state = Of(showing.kind);
    showing_.reset();
    if (state.autoCache) StartLoading(state, now);
    return events;
}

void HouseAdverts::AdvanceTo(double now) {
    if (clock_ != Clock::Virtual) return;  // the worker keeps its own time
    std::vector<Event> events;
    {
        std::lock_guard lock(mutex_);
        // The virtual clock does not run backwards; an earlier time still delivers what is
        // pending.
        if (now > virtualNow_) virtualNow_ = now;
        events = Step(virtualNow_);
    }
    // The lock is free here, so a listener may call Show or Cache; what that queues waits for the
    // next AdvanceTo.
    for (Event& event : events) event();
}

// Call with mutex_ held. An interstitial on screen sets no deadline, since only Close ends it and
// Close wakes the worker.
double HouseAdverts::NextDue() const {
    double next = kNever;
    for (const KindState& state : kinds_) {
        if (state.loading || state.loaded) next = std::min(next, state.due);
    }
    if (showing_ && showing_->kind == AdKind::RewardedVideo) next = std::min(next, showing_->start + timing_.videoSeconds);
    return next;
}

void HouseAdverts::WorkerLoop() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
        // The lock is held from this step until the wait lets it go, so a change made by another
        // thread is either seen here or followed by a wake-up that finds the worker waiting.
        std::vector<Event> events = Step(NowLocked());
        if (!events.empty()) {
            // Raised without the lock: a listener may ask the service again.
            lock.unlock();
            for (Event& event : events) event();
            lock.lock();
            // State and quit_ may have changed while the lock was free, so step again before
            // sleeping.
            continue;
        }
        const double due = NextDue();
        // Nothing is timed, and an infinite duration cannot be handed to wait_for.
        if (due == kNever) {
            wake_.wait(lock);
        } else {
            wake_.wait_for(lock, std::chrono::duration<double>(std::max(0.0, due - NowLocked())));
        }
    }
}

}  // namespace wd
