#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// The time sources of the timer manager. Relative timers run on a steady clock, which a
// change of the system clock does not move; exact timers run on the UTC system clock.
// The clock also tells the manager when time moved in a way that a sleeping timer thread
// would not notice, and it does the thread's sleeping, so that tests can run the manager
// on a clock they move by hand and never touch the real one.
class TimerClock {
public:
    using SteadyTime = std::chrono::steady_clock::time_point;
    // UTC time with microsecond resolution, counted from 1970-01-01 00:00:00 UTC.
    using UtcTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

    struct ChangeHandlers {
        std::function<void()> systemTimeSet;  // the system clock was set (stepped)
        std::function<void()> timeAdvanced;   // both clocks moved on (hand-moved clocks only)
    };

    TimerClock() = default;
    TimerClock(const TimerClock&) = delete;
    TimerClock& operator=(const TimerClock&) = delete;
    virtual ~TimerClock() = default;

    virtual SteadyTime steadyNow() const = 0;
    virtual UtcTime utcNow() const = 0;

    // Starts calling the handlers (from any thread); replaces earlier ones.
    virtual void watch(ChangeHandlers handlers) = 0;
    // Stops calling them and waits for a call in progress.
    virtual void unwatch() = 0;

    // Sleeps on the condition until the deadline of this clock's steady time or a
    // notification; the lock is held again on return.
    virtual void waitUntil(std::condition_variable& condition, std::unique_lock<std::mutex>& lock,
                           SteadyTime deadline) const = 0;
};

// The real clocks. A step of the system clock is seen through the system clock watcher.
std::shared_ptr<TimerClock> makeSystemTimerClock();
