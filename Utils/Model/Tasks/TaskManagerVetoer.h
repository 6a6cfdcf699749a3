#pragma once

class Task;

// Asked before the task manager starts a task; the task sheets use it to take over the
// start of tasks that show a progress sheet.
class TaskManagerVetoer {
public:
    virtual ~TaskManagerVetoer() = default;

    // True: do not start the task now. The vetoer then starts it itself later, through
    // TaskManager::notifyBeginSyncTask.
    virtual bool vetoTaskExecution(Task& task) = 0;

protected:
    TaskManagerVetoer() = default;
    TaskManagerVetoer(const TaskManagerVetoer&) = default;
    TaskManagerVetoer& operator=(const TaskManagerVetoer&) = default;
};
