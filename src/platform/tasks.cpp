/*
 * Runs coroutines on a virtual clock that counts whole microseconds. Start() takes the frame out
 * of its Task and steps it at once; a co_await on a Wait ends in Schedule(), which files the task
 * by due time, and RunUntil() later hands it to Resume(). Once started, a frame belongs to the
 * runner, and its entries in the maps have to go when it goes.
 */
#include "platform/tasks.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace wd {

Micros SecondsToMicros(double seconds) {
    // The negated comparison sends NaN to 0 along with zero and negative values; 0.25 seconds
    // gives 250000.
    if (!(seconds > 0.0)) return 0;
    return static_cast<Micros>(std::llround(seconds * 1e6));
}

double MicrosToSeconds(Micros micros) { return static_cast<double>(micros) / 1e6; }

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

void Wait::await_suspend(std::coroutine_handle<Task::promise_type> handle) const {
    handle.promise().runner->Schedule(handle, seconds);
}

TaskRunner::~TaskRunner() { StopEverything(); }

TaskHandle TaskRunner::Start(const void* owner, Task task) {
    auto handle = task.release();
    if (!handle) return {};
    const std::uint64_t id = nextId_++;
    handle.promise().runner = this;
    handle.promise().id = id;
    // Stored before Resume() because the first wait calls Schedule(), which ignores an id it
    // cannot find here.
    tasks_[id] = Entry{handle, owner, id};
    Resume(id);
    // A task that ended or was stopped during its first step is already gone, so the caller gets
    // 0.
    return TaskHandle{tasks_.count(id) ? id : 0};
}

void TaskRunner::Schedule(std::coroutine_handle<Task::promise_type> handle, double seconds) {
    const std::uint64_t id = handle.promise().id;
    const auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    const DueKey key{now_ + SecondsToMicros(seconds), it->second.order};
    due_[key] = id;
    dueOf_[id] = key;
    scheduledAt_[id] = ++scheduleCounter_;
}

void TaskRunner::Resume(std::uint64_t id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    // Copied out because the step may start or stop tasks, which can invalidate `it`.
    auto handle = it->second.handle;
    executing_.push_back(id);
    handle.resume();
    // Popped before the Destroy() below, which would otherwise take the frame for one still
    // running and merely mark it.
    executing_.pop_back();
    if (stoppedWhileExecuting_.erase(id) != 0) {
        // Stopped while its step ran (by itself or by a task it started): it
        // has reached a wait (or its end) now, so the frame can go.
        handle.destroy();
        return;
    }
    if (handle.done()) Destroy(id);
}

void TaskRunner::Destroy(std::uint64_t id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    auto handle = it->second.handle;
    if (auto d = dueOf_.find(id); d != dueOf_.end()) {
        due_.erase(d->second);
        dueOf_.erase(d);
    }
    scheduledAt_.erase(id);
    tasks_.erase(it);
    if (std::find(executing_.begin(), executing_.end(), id) != executing_.end()) {
        // Cannot destroy a frame that is executing; Resume() does it.
        stoppedWhileExecuting_.insert(id);
        return;
    }
    handle.destroy();
}

void TaskRunner::Stop(TaskHandle handle) {
    if (handle.id != 0) Destroy(handle.id);
}

void TaskRunner::StopAll(const void* owner) {
    // Ids are gathered first, since Destroy() erases from the map being walked.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, entry] : tasks_) {
        if (entry.owner == owner) ids.push_back(id);
    }
    for (std::uint64_t id : ids) Destroy(id);
}

void TaskRunner::StopEverything() {
    std::vector<std::uint64_t> ids;
    for (const auto& [id, entry] : tasks_) ids.push_back(id);
    for (std::uint64_t id : ids) Destroy(id);
}

bool TaskRunner::IsRunning(TaskHandle handle) const { return tasks_.count(handle.id) != 0; }

int TaskRunner::RunningCount(const void* owner) const {
    int count = 0;
    for (const auto& [id, entry] : tasks_) {
        if (entry.owner == owner) ++count;
    }
    return count;
}

void TaskRunner::RunUntil(Micros now) {
    // Steps filed from here on get a higher number than this. With a limit of 5, a zero wait filed
    // during the call gets 6 and is passed over, so the loop ends.
    batchLimit_ = scheduleCounter_;
    while (!due_.empty()) {
        auto first = due_.begin();
        // Find the earliest step that belongs to this frame: due by `now` and
        // scheduled before the frame began.
        auto it = first;
        while (it != due_.end() && it->first.due <= now &&
               scheduledAt_[it->second] > batchLimit_) {
            ++it;
        }
        if (it == due_.end() || it->first.due > now) break;
        const std::uint64_t id = it->second;
        // The clock never goes back: a step held over from the last call may be due before now_.
        if (it->first.due > now_) now_ = it->first.due;
        // The old filing is removed before the step runs, because the step may wait again and file
        // itself under the same id.
        dueOf_.erase(id);
        scheduledAt_.erase(id);
        due_.erase(it);
        Resume(id);
    }
    if (now > now_) now_ = now;
}

}  // namespace wd
