#include "Utils/Model/CoreUtils/Timers/ManualTimerClock.h"

ManualTimerClock::ManualTimerClock(UtcTime utcStart)
    : m_steady(SteadyTime() + std::chrono::hours(1)), m_utc(utcStart) {}

void ManualTimerClock::advance(std::chrono::microseconds by) {
    {
        std::lock_guard<std::mutex> guard(m_timeMutex);
        m_steady += by;
        m_utc += by;
    }
    notify(false);
}

void ManualTimerClock::setSystemTime(UtcTime utc) {
    {
        std::lock_guard<std::mutex> guard(m_timeMutex);
        m_utc = utc;
    }
    notify(true);
}

TimerClock::SteadyTime ManualTimerClock::steadyNow() const {
    std::lock_guard<std::mutex> guard(m_timeMutex);
    return m_steady;
}

TimerClock::UtcTime ManualTimerClock::utcNow() const {
    std::lock_guard<std::mutex> guard(m_timeMutex);
    return m_utc;
}

void ManualTimerClock::watch(ChangeHandlers handlers) {
    std::lock_guard<std::mutex> guard(m_handlerMutex);
    m_handlers = std::move(handlers);
}

void ManualTimerClock::unwatch() {
    std::lock_guard<std::mutex> guard(m_handlerMutex);
    m_handlers = {};
}

void ManualTimerClock::notify(bool systemTimeSet) {
    // Called without the time lock: the handlers lock the manager, which reads this clock
    // under its own lock.
    std::lock_guard<std::mutex> guard(m_handlerMutex);
    const auto& handler = systemTimeSet ? m_handlers.systemTimeSet : m_handlers.timeAdvanced;
    if (handler) {
        handler();
    }
}

void ManualTimerClock::waitUntil(std::condition_variable& condition, std::unique_lock<std::mutex>& lock,
                                 SteadyTime deadline) const {
    // Time stands still until advanced, and advancing wakes the waiter: so sleep until
    // woken unless the deadline has already come.
    if (deadline > steadyNow()) {
        condition.wait(lock);
    }
}
