#pragma once

#include "Utils/Model/CoreUtils/Timers/TimerClock.h"
#include "Utils/Model/CoreUtils/Timers/TimerQueue.h"
#include "Utils/Model/CoreUtils/VSingleton.h"

#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace boost::posix_time {
class ptime;
class time_duration;
}  // namespace boost::posix_time
namespace orv::dispatch {
class MessageWindow;
}
class TimeType;
class TimerListener;

// The one timer service of the process. A listener asks for a one-shot call-back after a
// delay (a relative timer, on the steady clock) or at a UTC time (an exact timer, on the
// system clock) and gets a positive id with which it can cancel it. A periodic timer is a
// listener that adds a new timer from its own call-back.
//
// One thread sleeps until the earliest expiry (it never polls) and hands the due timers
// over for delivery: by default through the UI dispatcher, as the message
// "UWM_TIMER_EXPIRED-{F80B6DD7-5595-4a93-AA31-14EA0CDBDDCD}" to the manager's hidden window,
// so call-backs run on the UI thread; or, when chosen before the manager's first use, on
// the timer thread itself (for processes without a UI loop). No call-back runs under a
// lock, so call-backs may add and remove timers.
class TimerManager : public VSingleton<TimerManager> {
public:
    using SteadyTime = TimerClock::SteadyTime;
    using UtcTime = TimerClock::UtcTime;

    int addRelativeTimer(TimerListener& listener, std::int64_t milliseconds, void* userData);
    int addRelativeTimer(TimerListener& listener, const boost::posix_time::time_duration& delay, void* userData);
    int addExactTimer(TimerListener& listener, const TimeType& time, void* userData);
    int addExactTimer(TimerListener& listener, const boost::posix_time::ptime& utc, void* userData);

    void removeTimer(int timerId);
    void removeMultipleTimers(const std::vector<int>& timerIds);

    // The system clock was set: the timer thread re-examines the exact timers against the new
    // time. Relative timers run on the steady clock, so they keep their remaining delay
    // exactly, and the queues stay in order without any shifting.
    void systemTimeChanged();

    // Delivery on the timer thread (false) instead of through the dispatcher (true, the
    // default). Only before the manager exists; another value afterwards is reported.
    static void setUseWindowsMessageQueue(bool useWindowsMessageQueue);
    static bool getUseWindowsMessageQueue();
    // The clocks of the next manager (null: the system's). Only before the manager exists.
    static void setClock(std::shared_ptr<TimerClock> clock);

    // Counts, for diagnostics and tests.
    std::size_t getPendingCount() const;
    std::size_t getDueCount() const;

protected:
    friend class TimerListener;
    friend class VSingleton<TimerManager>;
    friend class TimerManagerTestAccess;

    TimerManager();
    ~TimerManager() override;

    static void removeAllRefs(const TimerListener& listener);
    int addTimer(TimerListener& listener, std::optional<SteadyTime> steadyExpiry, std::optional<UtcTime> utcExpiry,
                 void* userData);
    void removeAllRefsNonStatic(const TimerListener& listener);
    void removeMultipleTimersFromExpiredList(const std::vector<int>& timerIds);
    // Delivers the front due timer when dueSerial is 0 or the front became due no later
    // than the timer with that serial; false when nothing was delivered.
    bool processTimer(std::uint64_t dueSerial);
    int getNextTimerId();
    void run();
    std::int64_t OnExpiredTimer(std::uint64_t dueSerial);

private:
    struct DueTimer {
        std::uint64_t dueSerial;  // order of becoming due; names the timer in its message
        std::unique_ptr<Timer> timer;
    };
    struct Delivery {
        const TimerListener* listener;
        std::thread::id thread;
        int timerId;
    };

    bool isIdInUse(int id) const;  // under m_timersMutex
    void moveDueTimers();  // under m_timersMutex
    SteadyTime nextDeadline(SteadyTime idleDeadline) const;
    void wake();

    int m_nextTimerId = 1;
    bool m_timerIdsWrapped = false;
    std::uint64_t m_nextSequence = 1;
    TimerQueue<SteadyTime> m_timers;      // relative timers
    TimerQueue<UtcTime> m_exactTimers;    // exact timers
    mutable std::mutex m_timersMutex;
    std::list<DueTimer> m_expiredList;
    std::uint64_t m_nextDueSerial = 1;
    std::vector<Delivery> m_deliveries;   // call-backs running now
    mutable std::mutex m_expiredMutex;
    std::condition_variable m_deliveryEnded;  // with m_expiredMutex
    std::condition_variable m_wakeCondition;  // with m_timersMutex
    bool m_running = true;
    const bool m_useWindowsMessageQueue;
    const std::shared_ptr<TimerClock> m_clock;
    std::shared_ptr<orv::dispatch::MessageWindow> m_window;
    std::thread m_thread;
};
