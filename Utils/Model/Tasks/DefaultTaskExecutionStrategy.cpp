#include "Utils/Model/Tasks/DefaultTaskExecutionStrategy.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/Timers/TimerManager.h"
#include "Utils/Model/Tasks/Task.h"

#include <algorithm>
#include <vector>

namespace {

void stopListening(Task& parent, TaskListener& listener) {
    if (parent.hasListener(listener)) {
        parent.removeTaskListener(listener);
    }
}

}  // namespace

DefaultTaskExecutionStrategy::DefaultTaskExecutionStrategy(const DefaultTaskExecutionStrategy& other)
    : TaskExecutionStrategy(other), TimerListener(other), TaskListener(other), m_pendingTasks(other.m_pendingTasks) {}

DefaultTaskExecutionStrategy::~DefaultTaskExecutionStrategy() {
    if (!m_pendingTasks.empty()) {
        removePendingTasks();
    }
    stopTimers();
}

unsigned DefaultTaskExecutionStrategy::executeNextTask(int currentIndex, Task& parent) {
    const int count = parent.getChildTaskCount();
    const int next = currentIndex + 1;
    if (count == 0 || next < 0 || next >= count) {
        return NoNextTask;
    }
    const unsigned delayMs = parent.getDelayAt(next);
    if (delayMs == 0) {
        executeSubTask(parent, next);
        return static_cast<unsigned>(next);
    }
    // The timer must keep the parent alive until it fires; a parent that nobody owns by
    // shared pointer cannot be kept, so its child starts at once.
    std::shared_ptr<Task> parentPtr = parent.weak_from_this().lock();
    if (!parentPtr) {
        VAssertDoAssertion(u"DefaultTaskExecutionStrategy::executeNextTask", __LINE__, "parentPtr.get() != NULL");
        executeSubTask(parent, next);
        return static_cast<unsigned>(next);
    }
    parent.addTaskListener(*this);
    const int timerId = TimerManager::getReference().addRelativeTimer(*this, std::int64_t{delayMs}, nullptr);
    m_pendingTasks.emplace(timerId, std::move(parentPtr));
    return static_cast<unsigned>(next);
}

void DefaultTaskExecutionStrategy::timerExpired(int timerId, void* /*userData*/) {
    const auto it = m_pendingTasks.find(timerId);
    if (it == m_pendingTasks.end()) {
        VAssertDoAssertion(u"DefaultTaskExecutionStrategy::timerExpired", __LINE__, "it != m_pendingTasks.end()");
        return;
    }
    const std::shared_ptr<Task> parentPtr = std::move(it->second);
    m_pendingTasks.erase(it);
    if (parentPtr == nullptr) {
        VAssertDoAssertion(u"DefaultTaskExecutionStrategy::timerExpired", __LINE__, "parentPtr.get() != NULL");
        return;
    }
    stopListening(*parentPtr, *this);
    // The parent may have ended with its announcement still queued behind this timer:
    // its waiting child must not start then.
    if (!parentPtr->isInProgress()) {
        return;
    }
    const int currentIndex = parentPtr->getCurrentIndex();
    if (!(currentIndex >= 0 && currentIndex < parentPtr->getChildTaskCount())) {
        VAssertDoAssertion(u"DefaultTaskExecutionStrategy::timerExpired", __LINE__,
                           "currentIndex >= 0 && currentIndex < parentPtr->getChildTaskCount()");
        return;
    }
    executeSubTask(*parentPtr, currentIndex);
}

void DefaultTaskExecutionStrategy::taskCompleted(Task& parent) { removeTask(parent); }

void DefaultTaskExecutionStrategy::taskCancelled(Task& parent) { removeTask(parent); }

void DefaultTaskExecutionStrategy::removeTask(Task& parent) {
    stopListening(parent, *this);
    const auto it = std::find_if(m_pendingTasks.begin(), m_pendingTasks.end(),
                                 [&parent](const auto& entry) { return entry.second.get() == &parent; });
    if (it == m_pendingTasks.end()) {
        return;
    }
    TimerManager::getReference().removeTimer(it->first);
    // The parent may go with the entry; it is released after the map is consistent.
    const std::shared_ptr<Task> released = std::move(it->second);
    m_pendingTasks.erase(it);
}

void DefaultTaskExecutionStrategy::removePendingTasks() {
    std::vector<int> timerIds;
    timerIds.reserve(m_pendingTasks.size());
    for (const auto& [timerId, parent] : m_pendingTasks) {
        timerIds.push_back(timerId);
        if (parent != nullptr) {
            stopListening(*parent, *this);
        }
    }
    // Never creates the timer manager: after its clean-up there is no timer to remove.
    if (TimerManager::hasInstance()) {
        TimerManager::getReference().removeMultipleTimers(timerIds);
    }
    std::map<int, std::shared_ptr<Task>> released;
    released.swap(m_pendingTasks);
}
