// Events that arrive on another thread are queued here and handled on the
// game thread by the frame loop.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace wd {

class EventQueue {
public:
    // Safe from any thread.
    void Post(std::function<void()> event);
    // Game thread: runs every queued event in arrival order. Events posted
    // while draining wait for the next call.
    int Drain();
    bool Empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> events_;
};

}  // namespace wd
