#pragma once

class Task;

// Decides which child of a parent runs next and when, and starts it through the parent.
// A parent asks its strategy each time it is ready for its next child; one strategy may
// serve any number of parents at once.
class TaskExecutionStrategy {
public:
    // The answer of executeNextTask when no child is to run (-1 as int).
    static constexpr unsigned NoNextTask = 0xFFFFFFFFu;

    virtual ~TaskExecutionStrategy() = default;

    // The parent's new current index (the child that runs now or waits for its delay), or
    // NoNextTask.
    virtual unsigned executeNextTask(int currentIndex, Task& parent) = 0;
    virtual bool isTaskPending() const { return false; }

protected:
    TaskExecutionStrategy() = default;
    TaskExecutionStrategy(const TaskExecutionStrategy&) = default;
    TaskExecutionStrategy& operator=(const TaskExecutionStrategy&) = default;

    // Starts the parent's child at that index (the parent listens to it and hands it to
    // the task manager).
    static void executeSubTask(Task& parent, int index);
};
