#pragma once

#include "Platform/Dispatch/Event.h"

#include <functional>
#include <thread>

namespace orv::dispatch {

// Tells when the system clock is set (stepped), as the time-change notification of a
// windowing system would: a thread of its own blocks on a timerfd of CLOCK_REALTIME armed
// with TFD_TIMER_CANCEL_ON_SET, which the kernel cancels whenever the clock is set. Gradual
// adjustments do not count. The call-back runs on the watcher's thread.
class SystemClockWatcher {
public:
    // Starts watching. Throws std::system_error when the timerfd cannot be made.
    explicit SystemClockWatcher(std::function<void()> onClockSet);
    SystemClockWatcher(const SystemClockWatcher&) = delete;
    SystemClockWatcher& operator=(const SystemClockWatcher&) = delete;
    // Stops watching and waits for a call-back in progress.
    ~SystemClockWatcher();

private:
    void arm();
    void watch();

    std::function<void()> m_onClockSet;
    int m_timerFd;
    Event m_stop;
    std::thread m_thread;
};

}  // namespace orv::dispatch
