/*
 * Checks coroutine tasks against the runner's own clock, without real waiting. Start runs a task
 * up to its first Wait before it returns; RunUntil then moves the clock on and resumes the steps
 * that fall due. Most tests log from inside the steps and compare the log, so both the order and
 * the clock reading of a step are checked. Owners are plain addresses, which StopAll and
 * RunningCount use to pick out a group of tasks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/tasks.h"

namespace wd {
namespace {

// A controller-like owner that records what its tasks did.
struct Recorder {
    TaskRunner& runner;
    std::vector<std::string> log;

    // The name is taken by value because a coroutine keeps its parameters in its frame; a
    // reference to the caller's temporary string would dangle after the first Wait.
    Task Steps(std::string name, double first, double second) {
        log.push_back(name + ":start@" + Stamp());
        co_await Wait(first);
        log.push_back(name + ":1@" + Stamp());
        co_await Wait(second);
        log.push_back(name + ":2@" + Stamp());
    }

    // A repeating timer made of one-shot tasks: each tick waits, acts and
    // starts the next.
    int ticks = 0;
    Task Tick() {
        co_await Wait(1.0);
        ++ticks;
        log.push_back("tick@" + Stamp());
        // The new task runs up to its own Wait inside this call, then this one ends, so one tick
        // is left pending.
        runner.Start(this, &Recorder::Tick);
    }

    // The clock counts microseconds and the division drops the remainder: 1500000 becomes "1500".
    std::string Stamp() const { return std::to_string(runner.Now() / 1000); }  // milliseconds
};

// Advances the clock in frames, cutting the last one short so that it stops exactly at the end. A
// frame that rounds to zero microseconds would loop forever.
void RunFrames(TaskRunner& runner, double seconds, double frame = 1.0 / 60.0) {
    const Micros end = runner.Now() + SecondsToMicros(seconds);
    while (runner.Now() < end) {
        runner.RunUntil(std::min(end, runner.Now() + SecondsToMicros(frame)));
    }
}

TEST(TimedTasks, FirstStepRunsAtOnceAndLaterStepsAtTheirDueTimes) {
    TaskRunner runner;
    Recorder r{runner, {}};
    runner.Start(&r, r.Steps("a", 0.5, 1.0));
    ASSERT_EQ(r.log, (std::vector<std::string>{"a:start@0"}));
    // Ends 10 ms before the first step is due. The second wait counts from that step's due time,
    // hence 0.5 + 1.0 = 1500 ms below, although no frame need end there.
    RunFrames(runner, 0.49);
    EXPECT_EQ(r.log.size(), 1u);
    RunFrames(runner, 2.0);
    EXPECT_EQ(r.log, (std::vector<std::string>{"a:start@0", "a:1@500", "a:2@1500"}));
    EXPECT_EQ(runner.RunningCount(), 0);
}

TEST(TimedTasks, StepsDueTogetherRunInStartOrder) {
    TaskRunner runner;
    Recorder r{runner, {}};
    // c is started last but waits the same; a big frame makes all three due at once.
    runner.Start(&r, r.Steps("b", 1.0, 1.0));
    runner.Start(&r, r.Steps("a", 1.0, 1.0));
    runner.Start(&r, r.Steps("c", 1.0, 1.0));
    r.log.clear();
    // The second waits end at 2.0 s, so just the first ones are due in this jump.
    runner.RunUntil(SecondsToMicros(1.5));
    EXPECT_EQ(r.log, (std::vector<std::string>{"b:1@1000", "a:1@1000", "c:1@1000"}));
}

TEST(TimedTasks, EarlierDueTimeRunsFirstWithinOneFrame) {
    TaskRunner runner;
    Recorder r{runner, {}};
    runner.Start(&r, r.Steps("late", 0.9, 10));
    runner.Start(&r, r.Steps("early", 0.2, 10));
    r.log.clear();
    runner.RunUntil(SecondsToMicros(1.0));
    EXPECT_EQ(r.log, (std::vector<std::string>{"early:1@200", "late:1@900"}));
}

TEST(TimedTasks, ZeroWaitResumesInTheNextFrame) {
    TaskRunner runner;
    std::vector<int> seen;
    // The lambda needs a name: its captures live in the lambda object, not in the coroutine frame,
    // so it must outlast the task's last step.
    auto routine = [&seen]() -> Task {
        seen.push_back(1);
        co_await Wait(0);
        seen.push_back(2);
        co_await Wait(0);
        seen.push_back(3);
    };
    runner.Start(nullptr, routine());
    EXPECT_EQ(seen, (std::vector<int>{1}));
    // One call resumes one step; the next zero wait holds until the following call.
    runner.RunUntil(SecondsToMicros(0.016));
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    runner.RunUntil(SecondsToMicros(0.032));
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(TimedTasks, ChainedTicksStayOnWholeSecondsWhateverTheFrameRate) {
    // Frames of 0.3 s do not divide a second. If waits counted from the frame's end, ticks would
    // land at 1.2, 2.4, 3.6 and 4.8 s, giving four instead of five. The fifth is due exactly at
    // the end and still runs.
    for (double frame : {1.0 / 60.0, 1.0 / 7.0, 0.3}) {
        TaskRunner runner;
        Recorder r{runner, {}};
        runner.Start(&r, r.Tick());
        RunFrames(runner, 5.0, frame);
        EXPECT_EQ(r.ticks, 5) << "frame " << frame;
        EXPECT_EQ(r.log.back(), "tick@5000") << "frame " << frame;
        EXPECT_EQ(runner.RunningCount(&r), 1);
    }
}

TEST(TimedTasks, StoppedTaskNeverRunsItsRemainingSteps) {
    TaskRunner runner;
    Recorder r{runner, {}};
    Recorder other{runner, {}};
    const TaskHandle a = runner.Start(&r, r.Steps("a", 1, 1));
    runner.Start(&r, r.Steps("b", 1, 1));
    runner.Start(&other, other.Steps("c", 1, 1));

    runner.Stop(a);
    EXPECT_FALSE(runner.IsRunning(a));
    RunFrames(runner, 1.2);
    EXPECT_EQ(r.log, (std::vector<std::string>{"a:start@0", "b:start@0", "b:1@1000"}));

    // By now b has its second step pending for 2.0 s, and this drops it.
    runner.StopAll(&r);
    RunFrames(runner, 3);
    EXPECT_EQ(r.log.size(), 3u);
    EXPECT_EQ(other.log.back(), "c:2@2000");  // other owners keep going
    EXPECT_EQ(runner.RunningCount(), 0);
}

TEST(TimedTasks, StoppingFromInsideARunningStep) {
    TaskRunner runner;
    int after = 0;
    TaskHandle self;
    auto routine = [&]() -> Task {
        co_await Wait(1);
        // The address of after doubles as the owner. The sibling is due at 1.5 s, so a final value
        // of 1 rules out both its 100 and a second increment.
        runner.StopAll(&after);  // stops itself and its sibling
        ++after;                 // the current step finishes...
        co_await Wait(1);
        ++after;                 // ...but no later step runs
    };
    auto sibling = [&]() -> Task {
        co_await Wait(1.5);
        after += 100;
    };
    self = runner.Start(&after, routine());
    runner.Start(&after, sibling());
    RunFrames(runner, 4);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(runner.IsRunning(self));
    EXPECT_EQ(runner.RunningCount(), 0);
}

// A step that starts another task, whose first part stops the step's own
// task: the running step still finishes safely and never runs again.
TEST(TimedTasks, StoppingARunningStepFromATaskItStarted) {
    TaskRunner runner;
    int outerOwner = 0;
    int innerOwner = 0;
    std::vector<std::string> log;
    auto inner = [&]() -> Task {
        log.push_back("inner");
        runner.StopAll(&outerOwner);
        co_await Wait(1);
        log.push_back("inner:1");
    };
    auto outer = [&]() -> Task {
        co_await Wait(1);
        // Inner runs at once and stops outer while outer is still on the call stack, so the runner
        // must not destroy outer's frame until this step returns. Inner has another owner and goes
        // on to its step at 2.0 s.
        runner.Start(&innerOwner, inner());
        log.push_back("outer:after");
        co_await Wait(1);
        log.push_back("outer:2");
    };
    const TaskHandle handle = runner.Start(&outerOwner, outer());
    RunFrames(runner, 4);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer:after", "inner:1"}));
    EXPECT_FALSE(runner.IsRunning(handle));
    EXPECT_EQ(runner.RunningCount(), 0);
}

TEST(TimedTasks, TaskThatEndsWithoutWaitingLeavesNothingBehind) {
    TaskRunner runner;
    int ran = 0;
    auto routine = [&ran]() -> Task {
        ++ran;
        // The co_return is what makes this lambda a coroutine, as it has no co_await.
        co_return;
    };
    const TaskHandle h = runner.Start(nullptr, routine());
    EXPECT_EQ(ran, 1);
    // A task already finished when Start returns yields a handle that tests false.
    EXPECT_FALSE(h);
    EXPECT_EQ(runner.RunningCount(), 0);
}

}  // namespace
}  // namespace wd
