// Timed tasks: routines of a controller that wait a number of seconds
// between their steps, written as C++20 coroutines.
//
//   wd::Task Countdown::Tick() {
//       co_await wd::Wait(1.0);
//       --seconds;
//       tasks.Start(this, &Countdown::Tick);   // a repeating timer is a chain of one-shots
//   }
//
// Semantics the game relies on:
//  * Start() runs the routine at once, up to its first wait.
//  * A wait of N seconds resumes between frames, at the first frame whose time
//    has reached the due time. While the step runs, Now() is the due time, so
//    chains of one-second ticks stay on whole seconds whatever the frame rate.
//  * Steps that fall due at the same moment run in the order in which their
//    tasks were started.
//  * A task can be stopped alone or with all tasks of its owner; a stopped task
//    never runs its remaining steps. Stopping from inside a running step is safe.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace wd {

class TaskRunner;

// Virtual time in microseconds since the runner was created.
using Micros = std::int64_t;

Micros SecondsToMicros(double seconds);
double MicrosToSeconds(Micros micros);

class Task {
public:
    struct promise_type {
        TaskRunner* runner = nullptr;
        std::uint64_t id = 0;

        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // The frame is destroyed by the runner, never by falling off the end.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

private:
    friend class TaskRunner;
    explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }

    std::coroutine_handle<promise_type> handle_;
};

// Awaitable: co_await Wait(seconds). Negative waits count as zero; a zero
// wait resumes in the next frame.
struct Wait {
    // Spelled out: Wait(seconds) on a plain aggregate needs parenthesised
    // aggregate initialisation, which clang 14 does not have.
    constexpr explicit Wait(double waitSeconds) noexcept : seconds(waitSeconds) {}

    double seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> handle) const;
    void await_resume() const noexcept {}
};

// Identifies a started task; 0 is "no task".
struct TaskHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TaskHandle&) const = default;
};

class TaskRunner {
public:
    TaskRunner() = default;
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;
    ~TaskRunner();

    // Runs the task at once up to its first wait. `owner` groups tasks so that
    // StopAll(owner) can end them together (usually the controller, `this`).
    TaskHandle Start(const void* owner, Task task);

    // Start(owner, (owner->*routine)()). A routine that starts its own next
    // link says it this way: clang reads a coroutine that calls itself on
    // every path as endless recursion, though calling it only makes a
    // suspended frame.
    template <typename Owner>
    TaskHandle Start(Owner* owner, Task (Owner::*routine)()) {
        return Start(owner, (owner->*routine)());
    }

    void Stop(TaskHandle handle);
    void StopAll(const void* owner);
    void StopEverything();

    bool IsRunning(TaskHandle handle) const;
    int RunningCount() const { return static_cast<int>(tasks_.size()); }
    int RunningCount(const void* owner) const;

    // Moves the clock to `now` and runs every step that is due, earliest first.
    // Steps scheduled while this runs for a time not after `now` wait for the
    // next call (they belong to the next frame).
    void RunUntil(Micros now);

    Micros Now() const { return now_; }
    double NowSeconds() const { return MicrosToSeconds(now_); }

private:
    friend struct Wait;

    struct Entry {
        std::coroutine_handle<Task::promise_type> handle;
        const void* owner = nullptr;
        std::uint64_t order = 0;  // start order, breaks ties between equal due times
    };
    struct DueKey {
        Micros due;
        std::uint64_t order;
        bool operator<(const DueKey& o) const {
            return due != o.due ? due < o.due : order < o.order;
        }
    };

    void Schedule(std::coroutine_handle<Task::promise_type> handle, double seconds);
    void Resume(std::uint64_t id);
    void Destroy(std::uint64_t id);

    std::unordered_map<std::uint64_t, Entry> tasks_;
    std::map<DueKey, std::uint64_t> due_;
    std::unordered_map<std::uint64_t, DueKey> dueOf_;
    std::uint64_t nextId_ = 1;
    Micros now_ = 0;
    // Ids whose steps are on the call stack now (a step may start a task,
    // whose first part runs at once), innermost last; and those of them that
    // were stopped meanwhile, whose frames go once their steps reach a wait.
    std::vector<std::uint64_t> executing_;
    std::unordered_set<std::uint64_t> stoppedWhileExecuting_;
    std::uint64_t batchLimit_ = 0;  // schedule counter bound for the current frame
    std::uint64_t scheduleCounter_ = 0;
    std::unordered_map<std::uint64_t, std::uint64_t> scheduledAt_;
};

}  // namespace wd
