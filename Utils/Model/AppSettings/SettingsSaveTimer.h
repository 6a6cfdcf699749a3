#pragma once

#include <cstdint>

class TimerListener;

// Starts and stops the settings' save timer. The program uses the timer service, whose
// expiries reach the UI thread; tests put in a timer they expire themselves.
class SettingsSaveTimer {
public:
    virtual ~SettingsSaveTimer() = default;
    // A one-shot timer that calls the listener's timerExpired; its id, 0 when refused.
    virtual int start(TimerListener& listener, std::int64_t milliseconds) = 0;
    virtual void stop(int timerId) = 0;

protected:
    SettingsSaveTimer() = default;
    SettingsSaveTimer(const SettingsSaveTimer&) = default;
    SettingsSaveTimer& operator=(const SettingsSaveTimer&) = default;
};

// The save timer on the process's timer service.
class TimerManagerSaveTimer : public SettingsSaveTimer {
public:
    int start(TimerListener& listener, std::int64_t milliseconds) override;
    void stop(int timerId) override;
};
