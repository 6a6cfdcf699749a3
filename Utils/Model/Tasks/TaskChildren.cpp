#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Tasks/Task.h"

#include <algorithm>

// A task's listeners and its list of children.

void Task::addTaskListener(TaskListener& listener) {
    if (hasListener(listener)) {
        VAssertDoAssertion(u"Task::addTaskListener", __LINE__,
                           "find(m_listeners.begin(), m_listeners.end(), &listener) == m_listeners.end()");
        return;
    }
    if (m_listeners.capacity() == 0) {
        // A running child has at least its parent and the task manager listening: one
        // allocation instead of two.
        m_listeners.reserve(4);
    }
    m_listeners.push_back(&listener);
}

void Task::removeTaskListener(TaskListener& listener) {
    const auto it = std::find(m_listeners.begin(), m_listeners.end(), &listener);
    if (it == m_listeners.end()) {
        VAssertDoAssertion(u"Task::removeTaskListener", __LINE__, "it != m_listeners.end()");
        return;
    }
    m_listeners.erase(it);
}

bool Task::hasListener(TaskListener& listener) const {
    return std::find(m_listeners.begin(), m_listeners.end(), &listener) != m_listeners.end();
}

// --- Inserting and removing children

namespace {

bool hasRepeatedTask(const Task::TaskList& children) {
    std::vector<const Task*> sorted;
    sorted.reserve(children.size());
    for (const Task::TaskPtr& child : children) {
        sorted.push_back(child.get());
    }
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) {
        return false;
    }
    VAssertDoAssertion(u"Task::insertTasks", __LINE__, "each task once");
    return true;
}

}  // namespace

bool Task::canAdopt(const Task* child) const {
    if (child == nullptr) {
        VAssertDoAssertion(u"Task::insertTasks", __LINE__, "pTask.get() != NULL");
        return false;
    }
    // A child with a parent would be in two lists, and an ancestor would make the tree a
    // loop that keeps itself alive.
    if (child->m_pParent != nullptr) {
        VAssertDoAssertion(u"Task::insertTasks", __LINE__, "pTask->getParent() == NULL");
        return false;
    }
    for (const Task* ancestor = this; ancestor != nullptr; ancestor = ancestor->m_pParent) {
        if (ancestor == child) {
            VAssertDoAssertion(u"Task::insertTasks", __LINE__, "pTask is not this task or an ancestor");
            return false;
        }
    }
    return true;
}

void Task::addTask(TaskPtr child, unsigned delayMs) { insertTask(getChildTaskCount(), std::move(child), delayMs); }

void Task::insertTask(int index, TaskPtr child, unsigned delayMs) {
    if (!child) {
        VAssertDoAssertion(u"Task::insertTask", __LINE__, "pTask.get() != NULL");
        return;
    }
    insertTasks(index, TaskList{std::move(child)}, delayMs);
}

void Task::appendTasks(const TaskList& children, unsigned delayMs) {
    insertTasks(getChildTaskCount(), children, delayMs);
}

void Task::insertTasks(int index, const TaskList& children, unsigned delayMs) {
    if (children.empty()) {
        return;
    }
    // Only after the current child: the list before it has run, and the current index
    // must keep pointing at the child it names.
    if (!(index <= getChildTaskCount() && index > m_currentIndex)) {
        VAssertDoAssertion(u"Task::insertTasks", __LINE__,
                           "index <= (int)m_childTaskList.size() && index > m_currentIndex");
        return;
    }
    if (!std::all_of(children.begin(), children.end(), [this](const TaskPtr& child) { return canAdopt(child.get()); }) ||
        hasRepeatedTask(children)) {
        return;  // all or nothing, so a refused call leaves the list as it was
    }
    ChildTaskList block;
    block.reserve(children.size());
    for (const TaskPtr& child : children) {
        child->setParent(*this);
        block.emplace_back(child, block.empty() ? delayMs : 0u);
    }
    m_childTaskList.insert(m_childTaskList.begin() + index, block.begin(), block.end());
}

void Task::replaceTask(int index, TaskPtr child) {
    if (!isInValidRange(index)) {
        VAssertDoAssertion(u"Task::replaceTask", __LINE__, "isInValidRange(index)");
        return;
    }
    // The child this task listens to must stay in the list until it has ended.
    if (m_pCurrentChildTask != nullptr && m_pCurrentChildTask == m_childTaskList[index].first.get()) {
        VAssertDoAssertion(u"Task::replaceTask", __LINE__, "m_pCurrentChildTask != replaced task");
        return;
    }
    if (!canAdopt(child.get())) {
        return;
    }
    const unsigned delayMs = m_childTaskList[index].second;
    primRemoveChildTask(index);
    child->setParent(*this);
    m_childTaskList.emplace(m_childTaskList.begin() + index, std::move(child), delayMs);
}

void Task::removeTask(int index) {
    if (!isInValidRange(index)) {
        VAssertDoAssertion(u"Task::removeTask", __LINE__, "isInValidRange(index)");
        return;
    }
    if (hasActiveTask()) {
        VAssertDoAssertion(u"Task::removeTask", __LINE__, "!hasActiveTask()");
        return;
    }
    primRemoveChildTask(index);
}

void Task::primRemoveChildTask(int index) {
    const auto it = m_childTaskList.begin() + index;
    if (it->first == nullptr) {
        VAssertDoAssertion(u"Task::primRemoveChildTask", __LINE__, "it->first != NULL");
    } else {
        it->first->clearParent();
    }
    // The child may go with the entry; it is released after the list is consistent.
    const TaskPtr released = std::move(it->first);
    m_childTaskList.erase(it);
}

void Task::clearTasks() {
    if (hasActiveTask()) {
        VAssertDoAssertion(u"Task::clearTasks", __LINE__, "!hasActiveTask()");
    }
    stopListeningToCurrentChild();
    for (const DelayedTask& entry : m_childTaskList) {
        if (entry.first != nullptr) {
            entry.first->clearParent();
        }
    }
    ChildTaskList released;
    released.swap(m_childTaskList);
    m_currentIndex = -1;
}

// --- Reading the list

Task* Task::getTaskAt(int index) { return getTaskPtrAt(index).get(); }

const Task* Task::getTaskAt(int index) const { return getTaskPtrAt(index).get(); }

Task::TaskPtr Task::getTaskPtrAt(int index) const {
    if (!isInValidRange(index) || m_childTaskList[index].first.get() == nullptr) {
        VAssertDoAssertion(u"Task::getTaskPtrAt", __LINE__,
                           "isInValidRange(index) && m_childTaskList[index].first.get() != NULL");
        return nullptr;
    }
    return m_childTaskList[index].first;
}

Task::DelayedTask Task::getDelayedTaskPtrAt(int index) const {
    if (!isInValidRange(index)) {
        VAssertDoAssertion(u"Task::getDelayedTaskPtrAt", __LINE__, "isInValidRange(index)");
        return {};
    }
    return m_childTaskList[index];
}

unsigned Task::getDelayAt(int index) const {
    if (!isInValidRange(index)) {
        VAssertDoAssertion(u"Task::getDelayAt", __LINE__, "isInValidRange(index)");
        return 0;
    }
    return m_childTaskList[index].second;
}

int Task::indexOf(const Task& child) const {
    const auto it = std::find_if(m_childTaskList.begin(), m_childTaskList.end(),
                                 [&child](const DelayedTask& entry) { return entry.first.get() == &child; });
    return it == m_childTaskList.end() ? -1 : static_cast<int>(it - m_childTaskList.begin());
}

int Task::indexOf(const TaskPtr& child) const { return child ? indexOf(*child) : -1; }

bool Task::hasActiveTask() const {
    return hasCurrentTask() && m_childTaskList[m_currentIndex].first != nullptr &&
           m_childTaskList[m_currentIndex].first->isInProgress();
}

bool Task::isCurrentTask(const Task& child) const {
    return hasCurrentTask() && m_childTaskList[m_currentIndex].first.get() == &child;
}

Task* Task::getCurrentTask() const { return hasCurrentTask() ? m_childTaskList[m_currentIndex].first.get() : nullptr; }

Task::TaskPtr Task::getCurrentTaskPtr() const {
    return hasCurrentTask() ? m_childTaskList[m_currentIndex].first : nullptr;
}

Task::TaskPtr Task::getRootTaskSharedPtr() {
    Task* root = this;
    while (root->m_pParent != nullptr) {
        root = root->m_pParent;
    }
    return root->weak_from_this().lock();
}
