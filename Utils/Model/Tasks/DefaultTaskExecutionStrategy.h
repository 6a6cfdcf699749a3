#pragma once

#include "Utils/Model/CoreUtils/Timers/TimerListener.h"
#include "Utils/Model/Tasks/TaskExecutionStrategy.h"
#include "Utils/Model/Tasks/TaskListener.h"

#include <cstddef>
#include <map>
#include <memory>

// Runs the children in list order and honours each child's delay: a child without one
// starts at once, one with a delay by a relative timer of the timer manager, delivered on
// the UI thread like the task announcements. While a child waits the strategy listens to
// its parent and keeps it alive, so a parent that ends first never starts that child.
class DefaultTaskExecutionStrategy : public TaskExecutionStrategy, public TimerListener, public TaskListener {
public:
    DefaultTaskExecutionStrategy() = default;
    // The copy would wait for the same timers; the system makes none.
    DefaultTaskExecutionStrategy(const DefaultTaskExecutionStrategy& other);
    DefaultTaskExecutionStrategy& operator=(const DefaultTaskExecutionStrategy&) = delete;
    // Cancels the timers still pending and lets go of their parents.
    ~DefaultTaskExecutionStrategy() override;

    unsigned executeNextTask(int currentIndex, Task& parent) override;

    void timerExpired(int timerId, void* userData) override;

    void taskCompleted(Task& parent) override;
    void taskCancelled(Task& parent) override;

    // The parents whose next child waits for its delay (diagnostics and tests).
    std::size_t getPendingCount() const { return m_pendingTasks.size(); }

private:
    void removeTask(Task& parent);
    void removePendingTasks();

    std::map<int, std::shared_ptr<Task>> m_pendingTasks;  // timer id -> waiting parent
};
