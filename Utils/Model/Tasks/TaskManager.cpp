#include "Utils/Model/Tasks/TaskManager.h"

#include "Platform/Dispatch/Dispatcher.h"
#include "Platform/Dispatch/Waitable.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/Threads/SynchronousWait.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Lists/ListenerIterator.h"
#include "Utils/Model/Tasks/DefaultTaskExecutionStrategy.h"
#include "Utils/Model/Tasks/Task.h"
#include "Utils/Model/Tasks/TaskEventPort.h"
#include "Utils/Model/Tasks/TaskManagerVetoer.h"
#include "Utils/Model/Tasks/TaskWatch.h"

#include <algorithm>
#include <cstdint>

namespace {

const std::shared_ptr<VLogger>& taskManagerLogger() {
    static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"TaskManager");
    return logger;
}

std::uint32_t timeoutInMilliseconds(unsigned timeoutSeconds) {
    const std::uint64_t milliseconds = std::uint64_t{timeoutSeconds} * 1000u;
    return milliseconds >= orv::dispatch::InfiniteTimeout ? orv::dispatch::InfiniteTimeout
                                                          : static_cast<std::uint32_t>(milliseconds);
}

// Calls one listener operation on every listener of the task, in the order of
// registration, through a snapshot: listeners added meanwhile are not called, listeners
// removed meanwhile are skipped.
template <class Notify>
void notifyListeners(Task& task, Notify notify) {
    ListenerIterator<TaskListener> listeners(task.getListeners());
    while (listeners.hasMore()) {
        notify(*listeners.getNext());
    }
}

}  // namespace

TaskManager::TaskManager() : m_defaultStrategy(std::make_unique<DefaultTaskExecutionStrategy>()) {
    m_pEventPort = std::make_unique<TaskEventPort>(
        orv::dispatch::Dispatcher::current(),
        [this](TaskMessage message, Task& task, bool flag) { onMessage(message, task, flag); });
    const bool result = m_pEventPort->isOpen();
    if (!result) {
        VAssertDoAssertion(u"TaskManager::TaskManager", __LINE__, "result");
    }
}

TaskManager::~TaskManager() {
    completeOutstandingTasks();
    m_pEventPort.reset();  // drops the messages still queued
    m_defaultStrategy.reset();
    m_pVetoer.reset();
}

// --- Running tasks

void TaskManager::execute(std::shared_ptr<Task> pTask) {
    if (!pTask) {
        VAssertDoAssertion(u"TaskManager::execute", __LINE__, "pTask != NULL");
        return;
    }
    // A second registration would outlive the task's end (only the first is dropped then)
    // and could start a task its vetoer holds back.
    if (isTaskExecuting(pTask.get())) {
        VAssertDoAssertion(u"TaskManager::execute", __LINE__, "!isTaskExecuting(pTask.get())");
        return;
    }
    Task& task = *pTask;
    m_executingTasks.push_back(std::move(pTask));
    task.addTaskListener(*this);
    // The vetoer is asked for every task, children included; a vetoed task stays
    // registered and waits for the vetoer to start it.
    if (m_pVetoer && m_pVetoer->vetoTaskExecution(task)) {
        return;
    }
    notifyBeginSyncTask(task);
}

void TaskManager::executeSync(std::shared_ptr<Task> pTask, unsigned timeoutSeconds) {
    if (!pTask) {
        VAssertDoAssertion(u"TaskManager::executeSync", __LINE__, "pTask.get() != NULL");
        return;
    }
    // The watch listens before the task manager does, and the task is held until the
    // watch has let go of it.
    const std::shared_ptr<Task> keep = pTask;
    TaskWatch watch(*keep);
    keep->markAsSync();
    execute(std::move(pTask));
    SynchronousWait::wait(watch.getWaitHandle(), timeoutInMilliseconds(timeoutSeconds));
}

void TaskManager::removeTask(Task& task) {
    if (task.hasListener(*this)) {
        task.removeTaskListener(*this);
    }
    const auto it = std::find_if(m_executingTasks.begin(), m_executingTasks.end(),
                                 [&task](const std::shared_ptr<Task>& entry) { return entry.get() == &task; });
    if (it != m_executingTasks.end()) {
        // The task may go with the entry; it is released after the sequence is consistent.
        const std::shared_ptr<Task> released = std::move(*it);
        m_executingTasks.erase(it);
    }
}

bool TaskManager::isTaskExecuting(const Task* pTask) const {
    return std::any_of(m_executingTasks.begin(), m_executingTasks.end(),
                       [pTask](const std::shared_ptr<Task>& entry) { return entry.get() == pTask; });
}

void TaskManager::setTaskManagerVetoer(std::unique_ptr<TaskManagerVetoer> vetoer) {
    if (m_pVetoer) {
        VAssertDoAssertion(u"TaskManager::setTaskManagerVetoer", __LINE__, "m_pVetoer == NULL");
    }
    m_pVetoer = std::move(vetoer);
}

// --- Posting (any thread)

void TaskManager::notifyBegin(Task& task) { post(TaskMessage::Begin, task); }

void TaskManager::notifyCompleted(Task& task) { post(TaskMessage::Completed, task); }

void TaskManager::notifyCancelled(Task& task) { post(TaskMessage::Cancelled, task); }

void TaskManager::notifyProgressUpdate(Task& task) { post(TaskMessage::ProgressUpdate, task); }

void TaskManager::notifyExecuteNextTask(Task& task, bool continueFlag) {
    post(TaskMessage::ExecuteNext, task, continueFlag);
}

void TaskManager::notifyBeginSyncTask(Task& task) { post(TaskMessage::BeginSync, task); }

void TaskManager::post(TaskMessage message, Task& task, bool flag) {
    if (!m_pEventPort->hasDispatcher()) {
        VAssertDoAssertion(u"TaskManager::post", __LINE__, "m_pEventPort != NULL");
        return;
    }
    // The listener list is not read here: a worker may be posting while the UI thread
    // changes it. The handler decides on the UI thread.
    m_pEventPort->post(message, task, flag);
}

void TaskManager::flushPostedMessages() { m_pEventPort->flushPostedMessages(); }

// --- Handlers (UI thread; the port holds the task while they run)

void TaskManager::onMessage(TaskMessage message, Task& task, bool flag) {
    if (taskManagerLogger()->isTraceEnabled()) {
        taskManagerLogger()->logVARGS(VLogger::Trace, u"TaskManager::onMessage", __LINE__, u"%s for task '%s' in state %d",
                                      InternationalString(getTaskMessageName(message)), task.getName(),
                                      task.getState());
    }
    switch (message) {
    case TaskMessage::Begin:
        onBegin(task);
        break;
    case TaskMessage::Completed:
        onCompleted(task, false);
        break;
    case TaskMessage::Cancelled:
        onCancelled(task, false);
        break;
    case TaskMessage::ProgressUpdate:
        onProgressUpdate(task);
        break;
    case TaskMessage::BeginSync:
        onBeginTask(task);
        break;
    case TaskMessage::ExecuteNext:
        onExecuteNextTask(task, flag);
        break;
    }
}

void TaskManager::onBegin(Task& task) {
    if (!isTaskExecuting(&task) || task.getListeners().empty()) {
        return;
    }
    notifyListeners(task, [&task](TaskListener& listener) { listener.taskBegan(task); });
}

void TaskManager::onCompleted(Task& task, bool forced) {
    if ((!forced && !isTaskExecuting(&task)) || task.getListeners().empty()) {
        return;
    }
    notifyListeners(task, [&task](TaskListener& listener) {
        try {
            listener.taskCompleted(task);
        } catch (...) {
            VAssertDoAssertion(u"TaskManager::onCompleted", __LINE__, "false");
            throw;
        }
    });
}

void TaskManager::onCancelled(Task& task, bool forced) {
    if ((!forced && !isTaskExecuting(&task)) || task.getListeners().empty()) {
        return;
    }
    notifyListeners(task, [&task](TaskListener& listener) {
        try {
            listener.taskCancelled(task);
        } catch (...) {
            VAssertDoAssertion(u"TaskManager::onCancelled", __LINE__, "false");
            throw;
        }
    });
}

void TaskManager::onProgressUpdate(Task& task) {
    if (!isTaskExecuting(&task) || task.getListeners().empty()) {
        return;
    }
    notifyListeners(task, [&task](TaskListener& listener) { listener.taskProgressUpdate(task); });
}

void TaskManager::onBeginTask(Task& task) {
    // Started at most once, and never as the child of a parent that has ended.
    if (!isTaskExecuting(&task) || !task.isPending()) {
        return;
    }
    const Task* parent = task.getParent();
    if (parent != nullptr && !parent->isInProgress()) {
        // It will never run: holding it would keep it registered until the program ends.
        removeTask(task);
        return;
    }
    task.execute();
}

void TaskManager::onExecuteNextTask(Task& task, bool continueFlag) { task.executeNextTask(continueFlag); }

void TaskManager::completeOutstandingTasks() {
    std::vector<std::shared_ptr<Task>> outstanding;
    outstanding.swap(m_executingTasks);
    auto task = outstanding.begin();
    for (; task != outstanding.end(); ++task) {
        const int state = (*task)->getState();
        if (state == Task::FAILED || state == Task::SUCCEEDED) {
            onCompleted(**task, true);
        } else if (state == Task::CANCELLED) {
            onCancelled(**task, true);
        } else {
            VAssertDoAssertion(u"TaskManager::completeOutstandingTasks", __LINE__, "false");
            break;
        }
    }
    // The tasks not told are let go of as well: none may keep a pointer to this manager.
    for (; task != outstanding.end(); ++task) {
        if ((*task)->hasListener(*this)) {
            (*task)->removeTaskListener(*this);
        }
    }
}
