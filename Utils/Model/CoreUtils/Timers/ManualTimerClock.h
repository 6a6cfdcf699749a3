#pragma once

#include "Utils/Model/CoreUtils/Timers/TimerClock.h"

// A timer clock that moves only when told to, for tests: advance moves the steady and the
// UTC time together; setSystemTime steps only the UTC time, as setting the system clock
// would, and reports it like the real watcher does. The timer thread sleeps until the
// clock is moved.
class ManualTimerClock final : public TimerClock {
public:
    explicit ManualTimerClock(UtcTime utcStart);

    void advance(std::chrono::microseconds by);
    void setSystemTime(UtcTime utc);

    SteadyTime steadyNow() const override;
    UtcTime utcNow() const override;
    void watch(ChangeHandlers handlers) override;
    void unwatch() override;
    void waitUntil(std::condition_variable& condition, std::unique_lock<std::mutex>& lock,
                   SteadyTime deadline) const override;

private:
    void notify(bool systemTimeSet);

    mutable std::mutex m_timeMutex;
    SteadyTime m_steady;
    UtcTime m_utc;
    std::mutex m_handlerMutex;  // held while a handler runs, so unwatch waits for it
    ChangeHandlers m_handlers;
};
