#pragma once

class Task;

// Told about the life of a task: that it began, made progress, completed or was cancelled.
// The task manager calls listeners only on the UI thread, while it handles the posted
// announcement, never from inside the call that changed the task's state. A listener
// registers with Task::addTaskListener and must unregister before either side goes away.
class TaskListener {
public:
    virtual ~TaskListener() = default;

    virtual void taskBegan(Task& /*task*/) {}
    // The task ended, successfully or not (its state tells which).
    virtual void taskCompleted(Task& task) = 0;
    virtual void taskCancelled(Task& task) = 0;
    virtual void taskProgressUpdate(Task& /*task*/) {}

protected:
    TaskListener() = default;
    TaskListener(const TaskListener&) = default;
    TaskListener& operator=(const TaskListener&) = default;
};
