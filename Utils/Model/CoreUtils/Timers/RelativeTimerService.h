#pragma once

#include <cstdint>

class TimerListener;

// One-shot relative timers for the settings' save timer and the disk-space watchdog. The
// program uses the timer service, whose expiries reach the UI thread; tests put in timers
// they expire themselves.
class RelativeTimerService {
public:
    virtual ~RelativeTimerService() = default;
    // A one-shot timer that calls the listener's timerExpired; its id, 0 when refused.
    virtual int start(TimerListener& listener, std::int64_t milliseconds) = 0;
    virtual void stop(int timerId) = 0;

protected:
    RelativeTimerService() = default;
    RelativeTimerService(const RelativeTimerService&) = default;
    RelativeTimerService& operator=(const RelativeTimerService&) = default;
};

// Timers of the process's timer service.
class TimerManagerTimerService : public RelativeTimerService {
public:
    int start(TimerListener& listener, std::int64_t milliseconds) override;
    void stop(int timerId) override;
};
