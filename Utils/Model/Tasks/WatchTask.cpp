#include "Utils/Model/Tasks/WatchTask.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Tasks/TaskManager.h"

#include <utility>

WatchTask::WatchTask(std::shared_ptr<Task> watched, bool executeWatched)
    : Task(0, true, true), m_executeWatched(executeWatched), m_watched(std::move(watched)) {
    if (m_watched == nullptr) {
        VAssertDoAssertion(u"WatchTask::WatchTask", __LINE__, "pWatched != NULL");
        return;
    }
    m_watched->addTaskListener(*this);
    m_listening = true;
}

WatchTask::~WatchTask() {
    if (m_listening) {
        m_watched->removeTaskListener(*this);
    }
}

void WatchTask::taskCompleted(Task& task) {
    if (&task != m_watched.get()) {
        Task::taskCompleted(task);
        return;
    }
    watchedTaskEnded();
}

void WatchTask::taskCancelled(Task& task) {
    if (&task != m_watched.get()) {
        Task::taskCancelled(task);
        return;
    }
    watchedTaskEnded();
}

void WatchTask::watchedTaskEnded() {
    if (m_listening) {
        m_watched->removeTaskListener(*this);
        m_listening = false;
    }
    if (isPending()) {
        m_recordedEndState = m_watched->getState();
        return;
    }
    complete(m_watched->wasSuccessful());
}

void WatchTask::executeMyself() {
    if (m_watched == nullptr) {
        complete(false);
        return;
    }
    // A watched task that has ended already is not started again (the task manager would
    // drop its start and the watch would wait for ever): its result stands.
    if (m_recordedEndState != 0) {
        complete(m_recordedEndState == SUCCEEDED);
    } else if (m_executeWatched) {
        TaskManager::getReference().execute(m_watched);
    }
    // Otherwise the watch task completes when the watched task ends.
}

void WatchTask::cancel() {
    if (m_watched != nullptr) {
        m_watched->cancel();
    }
    Task::cancel();
}
