/*
 * Hands callbacks from posting threads to the draining one, holding the mutex only to append, swap
 * or look.
 */
#include "platform/event_queue.h"

namespace wd {

void EventQueue::Post(std::function<void()> event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
}

int EventQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(events_);
    }
    // The lock is released by now, so an event may call Post.
    for (auto& event : batch) event();
    return static_cast<int>(batch.size());
}

bool EventQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return events_.empty();
}

}  // namespace wd
