#pragma once

#include "Utils/Model/CoreUtils/Timers/TimerListener.h"
#include "Utils/Model/Tasks/Task.h"

#include <cstdint>

// A task that waits for a fixed time on a relative timer and then succeeds: a step between
// device commands, and a base for tasks that show a message while they wait. With an
// update interval shorter than the wait it announces its progress at that interval, as the
// percentage of the wait that has passed. UI thread only; the timers are delivered there.
class WaitTask : public Task, public TimerListener {
public:
    WaitTask(unsigned seconds, unsigned milliseconds, int nameId = 0, unsigned updateIntervalSeconds = 0);
    WaitTask(const WaitTask&) = delete;
    WaitTask& operator=(const WaitTask&) = delete;
    ~WaitTask() override;

    void timerExpired(int timerId, void* userData) override;

protected:
    // Begins the task and starts the wait (and the progress timer). Children are not run.
    void execute() override;
    virtual unsigned getWaitTimeInMs() const { return m_waitTimeMs; }
    // The wait is over; called just before the task completes.
    virtual void waitTimeElapsed() {}

    bool isProgressUpdatesEnabled() const;

private:
    void addProgressTimer();
    void announceProgress();

    unsigned m_waitTimeMs;
    unsigned m_updateIntervalSeconds;  // 0: no progress updates
    std::int64_t m_startTime = 0;      // seconds, when the progress updates started
    int m_timerId = 0;                 // the wait; 0 when none
    int m_updateTimeId = 0;            // the progress timer; 0 when none
};
