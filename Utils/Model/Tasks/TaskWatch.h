#pragma once

#include "Utils/Model/CoreUtils/Threads/CompletionEvent.h"
#include "Utils/Model/Tasks/TaskListener.h"

// Signals its completion event when the watched task completes or is cancelled. It is one
// of the task's listeners for its whole life, so it lives on the UI thread and must not
// outlive the task.
class TaskWatch : public TaskListener, public CompletionEvent {
public:
    explicit TaskWatch(Task& task);
    ~TaskWatch() override;
    TaskWatch(const TaskWatch&) = delete;
    TaskWatch& operator=(const TaskWatch&) = delete;

    void taskCompleted(Task& task) override;
    void taskCancelled(Task& task) override;

private:
    void signalFor(const Task& task);

    Task& m_task;
};
