#pragma once

#include "Utils/Model/CoreUtils/Timers/TimerListener.h"
#include "Utils/Model/Tasks/Pulse.h"

#include <vector>

// Switches a Boolean pulse on and off by a pattern of on and off times, driven by relative
// timers of the timer manager. The sequence runs around the pattern: on for the on time of
// pulse i, off for the off time of pulse i + 1, on for the on time of pulse i + 1, ...
// A derived class makes each state known through update(). UI thread only: the timers are
// delivered there and nothing here is locked.
class PulsedControl : public TimerListener {
public:
    PulsedControl() = default;
    PulsedControl(const PulsedControl&) = delete;
    PulsedControl& operator=(const PulsedControl&) = delete;
    ~PulsedControl() override;

    void timerExpired(int timerId, void* userData) override;

    // Replaces the pattern and starts it from its first pulse with the pulse on. The control
    // is active exactly when the first pulse is lit.
    void setPattern(const std::vector<Pulse>& pattern);
    const std::vector<Pulse>& getPattern() const { return m_pulsePattern; }

    // Switches the blinking on or off; a change restarts the cycle with the pulse on, so an
    // inactive control shows a steady light.
    void setState(bool active);

    bool isPulseOn() const { return m_pulseOn; }

protected:
    // Makes the current pulse state known.
    virtual void update() = 0;
    virtual bool isActive() const { return m_active; }

    // Pulse on, timer re-armed for the current pulse, state made known.
    void restart();
    void clearTimer();
    const Pulse& getCurrentPulse() const;

private:
    bool isBlinking() const;
    void addTimer();
    void advanceToNextPulse();

    bool m_active = false;
    bool m_pulseOn = false;
    std::vector<Pulse> m_pulsePattern;
    int m_currentPulseIndex = 0;
    int m_timerId = 0;  // 0: no timer runs
};
