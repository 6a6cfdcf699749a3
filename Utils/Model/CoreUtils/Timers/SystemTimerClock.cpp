#include "Utils/Model/CoreUtils/Timers/TimerClock.h"

#include "Platform/Dispatch/SystemClockWatcher.h"

#include <mutex>
#include <optional>
#include <system_error>

namespace {

class SystemTimerClock final : public TimerClock {
public:
    SteadyTime steadyNow() const override { return std::chrono::steady_clock::now(); }

    UtcTime utcNow() const override {
        return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    }

    void watch(ChangeHandlers handlers) override {
        unwatch();
        std::lock_guard<std::mutex> guard(m_mutex);
        try {
            m_watcher.emplace(std::move(handlers.systemTimeSet));
        } catch (const std::system_error&) {
            // Without a watcher a step of the clock is noticed at the next expiry instead;
            // the timers themselves keep working.
        }
    }

    void unwatch() override {
        // The watcher's destructor waits for a call-back in progress.
        std::lock_guard<std::mutex> guard(m_mutex);
        m_watcher.reset();
    }

    void waitUntil(std::condition_variable& condition, std::unique_lock<std::mutex>& lock,
                   SteadyTime deadline) const override {
        condition.wait_until(lock, deadline);
    }

private:
    std::mutex m_mutex;
    std::optional<orv::dispatch::SystemClockWatcher> m_watcher;
};

}  // namespace

std::shared_ptr<TimerClock> makeSystemTimerClock() { return std::make_shared<SystemTimerClock>(); }
