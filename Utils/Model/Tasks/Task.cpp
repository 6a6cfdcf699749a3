#include "Utils/Model/Tasks/Task.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Tasks/TaskExecutionStrategy.h"
#include "Utils/Model/Tasks/TaskManager.h"

#include <algorithm>

// The life of a task: its state changes and how a parent runs its children. Children,
// listeners, issues and texts are in TaskChildren.cpp and TaskReporting.cpp.

Task::Task(int nameId, bool abortOnFail, bool visible)
    : m_name(nameId != 0 ? loadStringFromResourceId(nameId) : InternationalString()),
      m_abortOnFail(abortOnFail),
      m_visible(visible) {}

Task::Task(const Task& other)
    : TaskListener(other),
      IssueHandler(other),
      std::enable_shared_from_this<Task>(other),
      m_name(other.m_name),
      m_abortOnFail(other.m_abortOnFail),
      m_visible(other.m_visible),
      m_pIssueHandler(other.m_pIssueHandler),
      m_pExecutionStrategy(other.m_pExecutionStrategy),
      m_pUserSession(other.m_pUserSession),
      m_showProgressContext(other.m_showProgressContext),
      m_progressReportOptions(other.m_progressReportOptions) {}

Task::~Task() {
    if (!m_listeners.empty()) {
        VAssertDoAssertion(u"Task::~Task", __LINE__, "m_listeners.empty()");
    }
    clearTasks();
}

bool Task::isComplete() const {
    const int state = getState();
    return state == FAILED || state == SUCCEEDED || state == CANCELLED;
}

bool Task::isExecuting() const {
    return TaskManager::hasInstance() && TaskManager::getReference().isTaskExecuting(this);
}

TaskExecutionStrategy& Task::getTaskExecutionStrategy() const {
    if (m_pExecutionStrategy != nullptr) {
        return *m_pExecutionStrategy;
    }
    return TaskManager::getReference().getDefaultExecutionStrategy();
}

bool Task::isTaskPending() const { return getTaskExecutionStrategy().isTaskPending(); }

// --- State changes. The state moves by compare-and-swap, so that when a worker and the UI
// thread change it at once exactly one change wins and is announced.

bool Task::changeState(TaskState from, TaskState to) {
    std::int32_t expected = from;
    return m_state.compare_exchange_strong(expected, to, std::memory_order_acq_rel);
}

void Task::begin() {
    if (getState() == IN_PROGRESS) {
        VAssertDoAssertion(u"Task::begin", __LINE__, "m_state != IN_PROGRESS");
    }
    setState(IN_PROGRESS);
    TaskManager::getReference().notifyBegin(*this);
}

void Task::complete(bool success) {
    if (changeState(IN_PROGRESS, success ? SUCCEEDED : FAILED)) {
        TaskManager::getReference().notifyCompleted(*this);
        return;
    }
    if (isPending()) {
        if (success) {
            VAssertDoAssertion(u"Task::complete", __LINE__, "!wasSuccessful");
        }
        // Never begun: it failed, and nobody has heard of it to be told.
        changeState(PENDING, FAILED);
    }
}

void Task::cancel() {
    if (hasActiveTask()) {
        const TaskPtr child = getCurrentTaskPtr();
        child->cancel();
        if (m_pCurrentChildTask == child.get()) {
            stopListeningToCurrentChild();
        }
    }
    for (TaskState from : {PENDING, IN_PROGRESS}) {
        if (changeState(from, CANCELLED)) {
            TaskManager::getReference().notifyCancelled(*this);
            return;
        }
    }
}

void Task::abortTask() {
    if (didFail()) {
        return;
    }
    changeState(PENDING, FAILED);
    if (hasActiveTask()) {
        const TaskPtr child = getCurrentTaskPtr();
        stopListeningToCurrentChild();
        child->abortTask();
    } else {
        stopListeningToCurrentChild();
    }
    m_currentIndex = -1;
    complete(false);
}

void Task::updateProgress(int percent) {
    m_percentComplete.store(percent, std::memory_order_release);
    TaskManager::getReference().notifyProgressUpdate(*this);
}

// --- Running

void Task::execute() {
    if (isPending()) {
        begin();
    }
    if (m_childTaskList.empty()) {
        executeMyself();
        return;
    }
    if (m_currentIndex != -1) {
        VAssertDoAssertion(u"Task::execute", __LINE__, "m_currentIndex == -1");
    }
    executeNextTask(true);
}

void Task::executeNextTask(bool runOwnWorkWhenDone) {
    if (!isInProgress()) {
        return;
    }
    // The strategy may start the child before it answers; the child itself runs only
    // when its posted start is handled, by which time the index is stored.
    m_currentIndex = static_cast<int>(getTaskExecutionStrategy().executeNextTask(m_currentIndex, *this));
    if (isInValidRange(m_currentIndex)) {
        return;
    }
    m_currentIndex = -1;
    if (runOwnWorkWhenDone) {
        executeMyself();  // the task's own work comes after all its children
    }
}

void Task::executeSubTask(unsigned index) {
    if (index >= m_childTaskList.size()) {
        VAssertDoAssertion(u"Task::executeSubTask", __LINE__, "index >= 0 && index < m_childTaskList.size()");
        return;
    }
    if (m_pCurrentChildTask != nullptr) {
        VAssertDoAssertion(u"Task::executeSubTask", __LINE__, "m_pCurrentChildTask == NULL");
        stopListeningToCurrentChild();
    }
    TaskPtr child = m_childTaskList[index].first;
    m_pCurrentChildTask = child.get();
    child->addTaskListener(*this);
    executeChildTask(std::move(child));
}

void Task::executeChildTask(TaskPtr child) { TaskManager::getReference().execute(std::move(child)); }

void Task::taskCompleted(Task& child) { childEnded(child, false); }

void Task::taskCancelled(Task& child) { childEnded(child, true); }

void Task::childEnded(Task& child, bool cancelled) {
    // Answering the child may drop the last other owner of this task.
    const TaskPtr self = weak_from_this().lock();
    bool continueFlag = true;
    Task* ended = &child;
    for (;;) {
        if (!respondToChild(*ended, cancelled, continueFlag)) {
            if (!isComplete()) {
                VAssertDoAssertion(u"Task::childEnded", __LINE__, "isComplete()");
            }
            return;
        }
        // A child that already ended (cancelled or failed on its own before its turn) is
        // passed over without being run again.
        ++m_currentIndex;
        if (!hasCurrentTask() || !m_childTaskList[m_currentIndex].first->isComplete()) {
            break;
        }
        if (m_pCurrentChildTask != nullptr) {
            VAssertDoAssertion(u"Task::childEnded", __LINE__, "m_pCurrentChildTask == NULL");
            stopListeningToCurrentChild();
        }
        m_pCurrentChildTask = m_childTaskList[m_currentIndex].first.get();
        m_pCurrentChildTask->addTaskListener(*this);
        ended = m_pCurrentChildTask;
    }
    --m_currentIndex;
    TaskManager::getReference().notifyExecuteNextTask(*this, continueFlag);
}

bool Task::respondToChild(Task& child, bool cancelled, bool& continueFlag) {
    if (!isCurrentTask(child)) {
        if (m_currentIndex != -1) {
            VAssertDoAssertion(u"Task::respondToChild", __LINE__, "m_currentIndex == -1");
        }
        // Still listening to a child that is no longer current: let go of it, so it does
        // not keep a pointer to this task.
        if (child.hasListener(*this)) {
            child.removeTaskListener(*this);
        }
        if (m_pCurrentChildTask == &child) {
            m_pCurrentChildTask = nullptr;
        }
        return false;
    }
    clearCurrentChildTask(child);
    if (!cancelled) {
        continueFlag = onChildTaskCompleted(child);
    } else if (onChildTaskCancelled(child)) {
        cancel();
        return false;
    }
    if (isInProgress()) {
        if (child.wasSuccessful() || !child.abortOnFail() || canTolerateFailedSubTask(child)) {
            if (m_removeTaskAfterExec) {
                primRemoveChildTask(m_currentIndex);
                --m_currentIndex;
            }
            return true;
        }
        m_currentIndex = -1;
        complete(false);
        return false;
    }
    if (isPending()) {
        VAssertDoAssertion(u"Task::respondToChild", __LINE__, "!isPending()");
    }
    m_currentIndex = -1;
    return false;
}

void Task::clearCurrentChildTask(Task& child) {
    if (m_pCurrentChildTask != &child) {
        VAssertDoAssertion(u"Task::clearCurrentChildTask", __LINE__, "m_pCurrentChildTask == &childTask");
    }
    if (child.hasListener(*this)) {
        child.removeTaskListener(*this);
    }
    m_pCurrentChildTask = nullptr;
}

void Task::stopListeningToCurrentChild() {
    if (m_pCurrentChildTask == nullptr) {
        return;
    }
    if (m_pCurrentChildTask->hasListener(*this)) {
        m_pCurrentChildTask->removeTaskListener(*this);
    }
    m_pCurrentChildTask = nullptr;
}
