#include "Utils/Model/Tasks/WaitTask.h"

#include "Utils/Model/Base/TimeType.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/Timers/TimerManager.h"

#include <algorithm>

WaitTask::WaitTask(unsigned seconds, unsigned milliseconds, int nameId, unsigned updateIntervalSeconds)
    : Task(nameId, true, true), m_waitTimeMs(seconds * 1000 + milliseconds), m_updateIntervalSeconds(updateIntervalSeconds) {}

WaitTask::~WaitTask() {
    for (int* timerId : {&m_timerId, &m_updateTimeId}) {
        if (*timerId != 0) {
            TimerManager::getReference().removeTimer(*timerId);
            *timerId = 0;
        }
    }
    stopTimers();
}

bool WaitTask::isProgressUpdatesEnabled() const {
    return m_updateIntervalSeconds != 0 && static_cast<std::uint64_t>(m_updateIntervalSeconds) * 1000 < getWaitTimeInMs();
}

void WaitTask::execute() {
    begin();
    if (m_timerId != 0) {
        VAssertDoAssertion(u"WaitTask::execute", __LINE__, "m_timerId == 0");
    }
    // A wait of no time still ends through the timer, after what is queued now; the timer
    // manager takes a delay below 1 ms as a broken precondition.
    const std::int64_t waitMs = std::max<std::int64_t>(getWaitTimeInMs(), 1);
    m_timerId = TimerManager::getReference().addRelativeTimer(*this, waitMs, nullptr);
    if (isProgressUpdatesEnabled()) {
        m_startTime = TimeType::currentTime().getSeconds();
        addProgressTimer();
    }
}

void WaitTask::addProgressTimer() {
    m_updateTimeId = TimerManager::getReference().addRelativeTimer(
        *this, static_cast<std::int64_t>(m_updateIntervalSeconds) * 1000, nullptr);
}

void WaitTask::timerExpired(int timerId, void* /*userData*/) {
    if (timerId != m_timerId && timerId != m_updateTimeId) {
        VAssertDoAssertion(u"WaitTask::timerExpired", __LINE__, "timerId == m_timerId || timerId == m_updateTimeId");
    }
    if (timerId != m_updateTimeId) {
        m_timerId = 0;
        waitTimeElapsed();
        complete(true);
        return;
    }
    m_updateTimeId = 0;
    // Nobody hears the progress of a task that has ended, so the timer stops with it
    // rather than firing for as long as the task is kept.
    if (isComplete()) {
        return;
    }
    announceProgress();
    addProgressTimer();
}

void WaitTask::announceProgress() {
    // A clock set back gives no negative time.
    const std::int64_t elapsedSeconds = std::max<std::int64_t>(TimeType::currentTime().getSeconds() - m_startTime, 0);
    const unsigned waitMs = std::max(getWaitTimeInMs(), 1u);
    updateProgress(static_cast<int>(static_cast<std::uint64_t>(elapsedSeconds) * 100000 / waitMs));
}
