/*
 * Carries advert events from whichever thread raises them to the game's listeners. AdvertListeners
 * changes its pointers under the mutex that is also held while an event is raised, and
 * QueuedAdvertListener turns each call into a function posted to the event queue, to be run
 * against the listener it was built with.
 */
#include "platform/adverts.h"

#include "platform/event_queue.h"

namespace wd {

void AdvertListeners::SetRewarded(RewardedVideoListener* listener) {
    // Must not be called from inside an event raised by Rewarded or Interstitial: that thread
    // already holds this mutex, which is not recursive.
    std::lock_guard lock(mutex_);
    rewarded_ = listener;
}

void AdvertListeners::SetInterstitial(InterstitialListener* listener) {
    // One mutex serves both kinds, so this also waits for a rewarded video event in progress.
    std::lock_guard lock(mutex_);
    interstitial_ = listener;
}

// The listeners are referred to, not copied: the game's listener outlives
// the queue it drains (both belong to the scene).
void QueuedAdvertListener::OnRewardedVideoLoaded(bool isPrecache) {
    // `to` is bound to the game's listener itself and not to this object, so the posted function
    // does not need the hand-over to exist when it runs.
    queue_.Post([&to = rewarded_, isPrecache] { to.OnRewardedVideoLoaded(isPrecache); });
}
void QueuedAdvertListener::OnRewardedVideoFailedToLoad() {
    queue_.Post([&to = rewarded_] { to.OnRewardedVideoFailedToLoad(); });
}
void QueuedAdvertListener::OnRewardedVideoShowFailed() {
    queue_.Post([&to = rewarded_] { to.OnRewardedVideoShowFailed(); });
}
void QueuedAdvertListener::OnRewardedVideoShown() {
    queue_.Post([&to = rewarded_] { to.OnRewardedVideoShown(); });
}
void QueuedAdvertListener::OnRewardedVideoClicked() {
    queue_.Post([&to = rewarded_] { to.OnRewardedVideoClicked(); });
}
void QueuedAdvertListener::OnRewardedVideoClosed(bool finished) {
    queue_.Post([&to = rewarded_, finished] { to.OnRewardedVideoClosed(finished); });
}
void QueuedAdvertListener::OnRewardedVideoFinished(double amount, const std::string& name) {
    // `name` is captured as a copy, because the caller's string may be gone by the time the queue
    // is drained.
    queue_.Post([&to = rewarded_, amount, name] { to.OnRewardedVideoFinished(amount, name); });
}
void QueuedAdvertListener::OnRewardedVideoExpired() {
    queue_.Post([&to = rewarded_] { to.OnRewardedVideoExpired(); });
}

void QueuedAdvertListener::OnInterstitialLoaded(bool isPrecache) {
    queue_.Post([&to = interstitial_, isPrecache] { to.OnInterstitialLoaded(isPrecache); });
}
void QueuedAdvertListener::OnInterstitialFailedToLoad() {
    queue_.Post([&to = interstitial_] { to.OnInterstitialFailedToLoad(); });
}
void QueuedAdvertListener::OnInterstitialShowFailed() {
    queue_.Post([&to = interstitial_] { to.OnInterstitialShowFailed(); });
}
void QueuedAdvertListener::OnInterstitialShown() {
    queue_.Post([&to = interstitial_] { to.OnInterstitialShown(); });
}
void QueuedAdvertListener::OnInterstitialClosed() {
    queue_.Post([&to = interstitial_] { to.OnInterstitialClosed(); });
}
void QueuedAdvertListener::OnInterstitialClicked() {
    queue_.Post([&to = interstitial_] { to.OnInterstitialClicked(); });
}
void QueuedAdvertListener::OnInterstitialExpired() {
    queue_.Post([&to = interstitial_] { to.OnInterstitialExpired(); });
}

}  // namespace wd
