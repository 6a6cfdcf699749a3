#include "Utils/Model/Tasks/PulsedControl.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/Timers/TimerManager.h"

#include <algorithm>
#include <cstdint>

PulsedControl::~PulsedControl() {
    clearTimer();
    stopTimers();
}

void PulsedControl::setPattern(const std::vector<Pulse>& pattern) {
    m_pulsePattern = pattern;
    m_currentPulseIndex = 0;
    m_active = !m_pulsePattern.empty() && !m_pulsePattern.front().isDark();
    restart();
}

void PulsedControl::setState(bool active) {
    if (active == m_active) {
        return;
    }
    m_active = active;
    restart();
}

void PulsedControl::restart() {
    m_pulseOn = true;
    clearTimer();
    addTimer();
    update();
}

void PulsedControl::clearTimer() {
    if (m_timerId != 0) {
        TimerManager::getReference().removeTimer(m_timerId);
        m_timerId = 0;
    }
}

const Pulse& PulsedControl::getCurrentPulse() const {
    if (!(m_currentPulseIndex >= 0 && static_cast<std::size_t>(m_currentPulseIndex) < m_pulsePattern.size())) {
        VAssertDoAssertion(u"PulsedControl::getCurrentPulse", __LINE__,
                           "m_currentPulseIndex >= 0 && m_currentPulseIndex < m_pulsePattern.size()");
        static const Pulse dark{};
        return dark;
    }
    return m_pulsePattern[static_cast<std::size_t>(m_currentPulseIndex)];
}

bool PulsedControl::isBlinking() const {
    return isActive() && !m_pulsePattern.empty() && !getCurrentPulse().isSteady();
}

void PulsedControl::addTimer() {
    clearTimer();
    if (!isBlinking()) {
        return;
    }
    const Pulse& pulse = getCurrentPulse();
    // A dark pulse later in the pattern has an on time of 0 or less; the timer manager
    // takes such a delay as a broken precondition, so the phase lasts the shortest delay
    // it accepts instead.
    const std::int64_t duration = std::max<std::int64_t>(m_pulseOn ? pulse.onTime : pulse.offTime, 1);
    m_timerId = TimerManager::getReference().addRelativeTimer(*this, duration, nullptr);
}

void PulsedControl::advanceToNextPulse() {
    ++m_currentPulseIndex;
    if (static_cast<std::size_t>(m_currentPulseIndex) >= m_pulsePattern.size()) {
        m_currentPulseIndex = 0;
    }
}

void PulsedControl::timerExpired(int timerId, void* /*userData*/) {
    if (timerId != m_timerId) {
        VAssertDoAssertion(u"PulsedControl::timerExpired", __LINE__, "timerId == m_timerId");
    }
    m_timerId = 0;
    if (!isBlinking()) {
        return;
    }
    m_pulseOn = !m_pulseOn;
    if (!m_pulseOn) {
        advanceToNextPulse();
    }
    addTimer();
    update();
}
