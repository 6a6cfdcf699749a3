#pragma once

#include "Utils/Model/CoreUtils/VSingleton.h"
#include "Utils/Model/Tasks/TaskListener.h"
#include "Utils/Model/Tasks/TaskMessage.h"

#include <memory>
#include <vector>

class Task;
class TaskEventPort;
class TaskExecutionStrategy;
class TaskManagerVetoer;

// Runs tasks. It keeps a shared pointer to every task it was asked to execute and listens
// to each until it completes or is cancelled; it owns the default execution strategy and
// the optional vetoer; and it turns every task announcement into a call posted to the UI
// dispatcher (the one installed when the task manager is first used, on the UI thread).
// The handlers of those calls tell the listeners, start tasks and advance parents, so all
// task work becomes a sequence of calls handled one at a time on the UI thread.
//
// Threads: the notify operations may be called from any thread (a threaded task announces
// from its worker); they only post. Everything else runs on the UI thread.
class TaskManager : public VSingleton<TaskManager>, public TaskListener {
    friend class VSingleton<TaskManager>;

public:
    TaskManager(const TaskManager&) = delete;
    TaskManager& operator=(const TaskManager&) = delete;

    // Completes the outstanding tasks and destroys the instance (program end, and between
    // tests).
    static void shutDown() { destroy(); }

    // Registers the task as executing and, unless the vetoer objects, posts its start.
    void execute(std::shared_ptr<Task> pTask);
    // Runs the task and waits for it to complete or be cancelled, handling the UI thread's
    // posted work meanwhile (so the task runs inside this call). Returns when the task has
    // ended, the time has run out (at once for 0) or the program is quitting.
    void executeSync(std::shared_ptr<Task> pTask, unsigned timeoutSeconds);
    // Stops listening to the task and lets go of it.
    void removeTask(Task& task);
    bool isTaskExecuting(const Task* pTask) const;

    // Announcements, from any thread. They are always posted; whether anybody listens is
    // decided when the posted call runs on the UI thread.
    void notifyBegin(Task& task);
    void notifyCompleted(Task& task);
    void notifyCancelled(Task& task);
    void notifyProgressUpdate(Task& task);
    void notifyExecuteNextTask(Task& task, bool continueFlag);
    // Posts the start of a registered task: used by execute, and by the party that vetoed
    // a task when it lets the task start.
    void notifyBeginSyncTask(Task& task);

    // Handles the posted task messages that are waiting now (UI thread).
    void flushPostedMessages();
    // Tells the listeners of the registered tasks that have ended about their end and lets
    // go of every task (program exit, after the worker threads have ended).
    void completeOutstandingTasks();

    // Takes the vetoer over; a second one replaces the first after a report.
    void setTaskManagerVetoer(std::unique_ptr<TaskManagerVetoer> vetoer);
    TaskExecutionStrategy& getDefaultExecutionStrategy() { return *m_defaultStrategy; }

    void taskBegan(Task& /*task*/) override {}
    void taskCompleted(Task& task) override { removeTask(task); }
    void taskCancelled(Task& task) override { removeTask(task); }
    void taskProgressUpdate(Task& /*task*/) override {}

    // The number of executing tasks (diagnostics and tests).
    std::size_t getExecutingCount() const { return m_executingTasks.size(); }

private:
    TaskManager();
    ~TaskManager() override;

    void post(TaskMessage message, Task& task, bool flag = false);
    void onMessage(TaskMessage message, Task& task, bool flag);
    void onBegin(Task& task);
    void onCompleted(Task& task, bool forced);
    void onCancelled(Task& task, bool forced);
    void onProgressUpdate(Task& task);
    void onBeginTask(Task& task);
    void onExecuteNextTask(Task& task, bool continueFlag);

    std::unique_ptr<TaskEventPort> m_pEventPort;
    std::unique_ptr<TaskExecutionStrategy> m_defaultStrategy;
    std::unique_ptr<TaskManagerVetoer> m_pVetoer;
    std::vector<std::shared_ptr<Task>> m_executingTasks;  // in the order of execute
};
