#pragma once

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Tasks/IssueHandler.h"
#include "Utils/Model/Tasks/ProgressReporter.h"
#include "Utils/Model/Tasks/TaskListener.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class ClientServices;
class TaskExecutionStrategy;
class TaskManager;
class UserSession;

// The unit of work of the system: a device request, a command, a file operation or a
// dialog step that reports progress, may be cancelled, or is made of steps. A task has a
// state, a name, listeners, an ordered list of child tasks that it runs one after another
// (each optionally after a delay), a percentage, an issue handler and a user session.
//
// Tasks live on the UI thread. Every state change is announced through the task manager,
// which posts it to the UI dispatcher; listeners (a parent among them) hear of it when the
// posted call runs, never inside the call that changed the state. A parent asks its
// execution strategy which child runs next and when. A worker thread (of a threaded task)
// may change the state and the percentage, which is why those two are atomic; everything
// else belongs to the UI thread.
//
// Tasks are owned by shared pointers: a parent shares its children, the task manager the
// tasks it runs, and every posted announcement holds the task only weakly, so one for a
// task that is gone does nothing.
class Task : public TaskListener, public IssueHandler, public std::enable_shared_from_this<Task> {
public:
    enum TaskState : std::int32_t {
        PENDING = 0,
        IN_PROGRESS = 1,
        FAILED = 2,  // completed unsuccessfully
        SUCCEEDED = 3,
        CANCELLED = 4,
    };

    using TaskPtr = std::shared_ptr<Task>;
    using DelayedTask = std::pair<TaskPtr, unsigned>;  // a child and its delay in milliseconds
    using ChildTaskList = std::vector<DelayedTask>;
    using ListenerList = std::vector<TaskListener*>;
    using TaskList = std::vector<TaskPtr>;

    // A non-zero nameId loads the name from the language library.
    explicit Task(int nameId = 0, bool abortOnFail = true, bool visible = true);
    Task& operator=(const Task&) = delete;
    ~Task() override;

    // --- Name and flags
    const InternationalString& getName() const { return m_name; }
    void setName(const char16_t* name);
    // When this task fails as a child, its parent fails too.
    bool abortOnFail() const { return m_abortOnFail; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    // Each child is removed from the child list as soon as it has ended and the task goes on.
    bool getRemoveTaskAfterExec() const { return m_removeTaskAfterExec; }
    void setRemoveTaskAfterExec(bool remove) { m_removeTaskAfterExec = remove; }
    // Whether the task runs through TaskManager::executeSync.
    bool isSync() const { return m_sync; }

    // --- State (any thread)
    int getState() const { return m_state.load(std::memory_order_acquire); }
    bool isInState(TaskState state) const { return getState() == state; }
    bool isPending() const { return isInState(PENDING); }
    bool isInProgress() const { return isInState(IN_PROGRESS); }
    bool didFail() const { return isInState(FAILED); }
    bool wasSuccessful() const { return isInState(SUCCEEDED); }
    bool wasCancelledByUser() const { return isInState(CANCELLED); }
    bool isComplete() const;
    // Whether the task manager holds the task as executing (UI thread).
    bool isExecuting() const;

    // --- Listeners (UI thread)
    void addTaskListener(TaskListener& listener);
    void removeTaskListener(TaskListener& listener);
    bool hasListener(TaskListener& listener) const;
    const ListenerList& getListeners() const { return m_listeners; }

    // --- Children (UI thread). The list shares ownership of each child; a child belongs to
    // one parent at a time. Children are only inserted after the current child, and the
    // first child of one call gets the delay, the others none.
    void addTask(TaskPtr child, unsigned delayMs = 0);
    void insertTask(int index, TaskPtr child, unsigned delayMs = 0);
    void insertTasks(int index, const TaskList& children, unsigned delayMs = 0);
    void appendTasks(const TaskList& children, unsigned delayMs = 0);
    // The new child takes over the delay of the one it replaces.
    void replaceTask(int index, TaskPtr child);

    Task* getTaskAt(int index);
    const Task* getTaskAt(int index) const;
    TaskPtr getTaskPtrAt(int index) const;
    DelayedTask getDelayedTaskPtrAt(int index) const;
    // The delay of the child at that position in milliseconds (0 after a report when there
    // is none), without sharing the child.
    unsigned getDelayAt(int index) const;
    int indexOf(const Task& child) const;
    int indexOf(const TaskPtr& child) const;
    int getChildTaskCount() const { return static_cast<int>(m_childTaskList.size()); }
    int getSize() const { return getChildTaskCount(); }
    bool isInValidRange(int index) const { return index >= 0 && index < getChildTaskCount(); }

    int getCurrentIndex() const { return m_currentIndex; }
    bool hasCurrentTask() const { return isInValidRange(m_currentIndex); }
    // A current child that is in progress.
    bool hasActiveTask() const;
    bool isCurrentTask(const Task& child) const;
    Task* getCurrentTask() const;
    TaskPtr getCurrentTaskPtr() const;

    Task* getParent() const { return m_pParent; }
    // The shared pointer of the topmost ancestor (this task for a root); empty when that
    // task is not owned by a shared pointer.
    TaskPtr getRootTaskSharedPtr();

    // --- Execution strategy (not owned; the task manager's default unless set)
    void setTaskExecutionStrategy(TaskExecutionStrategy& strategy) { m_pExecutionStrategy = &strategy; }
    void clearTaskExecutionStrategy() { m_pExecutionStrategy = nullptr; }
    TaskExecutionStrategy& getTaskExecutionStrategy() const;
    bool isTaskPending() const;

    // --- Issues and the user session (not owned; inherited from the parent unless set)
    void setIssueHandler(IssueHandler& handler) { m_pIssueHandler = &handler; }
    void clearIssueHandler() { m_pIssueHandler = nullptr; }
    // This task's handler, else its parent's, else the task itself.
    IssueHandler& getIssueHandler();
    // Logs the message at a level chosen by the severity and hands it to the issue
    // handler. The two numbers and the first flag are accepted for the callers' sake and
    // have no effect.
    void report(int severity, const char16_t* message, const char16_t* context = nullptr, unsigned value1 = 0,
                unsigned value2 = 0, bool unused = false, bool flag = false);
    void report(int severity, unsigned messageId, const char16_t* context = nullptr, unsigned value1 = 0,
                unsigned value2 = 0, bool unused = false, bool flag = false);
    // As the fallback issue handler of its tree: logs and shows the issue to the user
    // through the client services of the task's session.
    void reportIssue(int severity, const char16_t* message, const char16_t* context, bool flag) override;

    void setUserSession(UserSession& session);
    // This task's session, else its parent's, else the default session.
    UserSession& getUserSession() const;
    ClientServices& getClientServices() const;

    // --- Progress displays
    void setProgressReportOptions(ProgressReporter::ProgressReportOption options) { m_progressReportOptions = options; }
    void setShowProgressContext(ProgressReporter::ShowProgressContext context) { m_showProgressContext = context; }
    virtual ProgressReporter::ShowProgressContext showProgress() const { return m_showProgressContext; }
    virtual ProgressReporter::ProgressReportOption getProgressReportOptions() const { return m_progressReportOptions; }
    // The task's own percentage (not computed from the children, not limited to 0-100).
    virtual int getPercentComplete() const { return m_percentComplete.load(std::memory_order_acquire); }
    virtual InternationalString getProgressText() const { return {}; }

    // --- State changes
    virtual void cancel();
    virtual void abortTask();
    virtual void complete(bool success);

    // Shown after the name in a task sheet's title.
    virtual InternationalString getContext() const { return {}; }
    virtual bool isMonitoringTask() const { return false; }
    // The first message of a child that ran, else one for this task's state.
    virtual InternationalString getErrorMsg() const;

    // --- As the listener of its running child
    void taskBegan(Task& /*child*/) override {}
    void taskCompleted(Task& child) override;
    void taskCancelled(Task& child) override;
    void taskProgressUpdate(Task& /*child*/) override {}

protected:
    friend class TaskManager;            // starts tasks (execute) and marks synchronous ones
    friend class TaskExecutionStrategy;  // starts the child it chose (executeSubTask)

    // Copies the name, the flags given to the constructor, the issue handler, the strategy,
    // the session and the progress settings; state, listeners and children start afresh.
    Task(const Task& other);

    // Runs the task: begins it, then its children in turn and its own work after them.
    virtual void execute();
    // The task's own work; by default it completes successfully.
    virtual void executeMyself() { complete(true); }
    virtual void begin();
    // Whether a failed child with abort-on-fail set may be passed over.
    virtual bool canTolerateFailedSubTask(const Task& /*child*/) const { return false; }
    // Whether to go on after a child ended; after the last child, false keeps this task in
    // progress without running its own work.
    virtual bool onChildTaskCompleted(Task& /*child*/) { return true; }
    // Whether a cancelled child cancels this task.
    virtual bool onChildTaskCancelled(Task& /*child*/) { return true; }
    // Hands a child to the task manager, which starts it by a posted call.
    virtual void executeChildTask(TaskPtr child);
    virtual void setParent(Task& parent) { m_pParent = &parent; }

    void removeTask(int index);
    void clearTasks();
    // Asks the strategy for the next child; with none left, the own work follows when
    // runOwnWorkWhenDone is set.
    void executeNextTask(bool runOwnWorkWhenDone);
    void clearCurrentChildTask(Task& child);
    // Stores the percentage and announces it; callable from a worker thread.
    void updateProgress(int percent);
    void markAsSync() { m_sync = true; }

private:
    void clearParent() { m_pParent = nullptr; }
    void executeSubTask(unsigned index);
    void primRemoveChildTask(int index);
    // A child ended: go on to the next one (or pass over those already complete).
    void childEnded(Task& child, bool cancelled);
    // Whether to go on after the child ended; may change the continue flag.
    bool respondToChild(Task& child, bool cancelled, bool& continueFlag);
    void stopListeningToCurrentChild();
    void setState(TaskState state) { m_state.store(state, std::memory_order_release); }
    // Moves the state from `from` to `to` if it is `from`; true when this call moved it.
    bool changeState(TaskState from, TaskState to);
    // Whether the child may join this task: not null, not this task or an ancestor of it,
    // and without a parent of its own.
    bool canAdopt(const Task* child) const;

    InternationalString m_name;
    bool m_abortOnFail;
    bool m_visible;
    bool m_removeTaskAfterExec = false;
    bool m_sync = false;
    std::atomic<std::int32_t> m_state{PENDING};
    std::atomic<int> m_percentComplete{0};
    ListenerList m_listeners;
    Task* m_pParent = nullptr;
    ChildTaskList m_childTaskList;
    int m_currentIndex = -1;
    Task* m_pCurrentChildTask = nullptr;
    IssueHandler* m_pIssueHandler = nullptr;
    // Null stands for the task manager's default strategy, looked up when used, so a task
    // never keeps a strategy that a replaced task manager has deleted.
    TaskExecutionStrategy* m_pExecutionStrategy = nullptr;
    UserSession* m_pUserSession = nullptr;
    ProgressReporter::ShowProgressContext m_showProgressContext = ProgressReporter::NoProgressSheet;
    ProgressReporter::ProgressReportOption m_progressReportOptions = ProgressReporter::DefaultProgressReportOptions;
};

using TaskPtr = Task::TaskPtr;
