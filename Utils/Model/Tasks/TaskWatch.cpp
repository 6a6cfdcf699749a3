#include "Utils/Model/Tasks/TaskWatch.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Tasks/Task.h"

TaskWatch::TaskWatch(Task& task) : m_task(task) { m_task.addTaskListener(*this); }

TaskWatch::~TaskWatch() {
    if (m_task.hasListener(*this)) {
        m_task.removeTaskListener(*this);
    }
}

void TaskWatch::taskCompleted(Task& task) { signalFor(task); }

void TaskWatch::taskCancelled(Task& task) { signalFor(task); }

void TaskWatch::signalFor(const Task& task) {
    if (&task != &m_task) {
        VAssertDoAssertion(u"TaskWatch::signalFor", __LINE__, "&task == &m_task");
    }
    signalComplete();
}
