#include "Utils/Model/Tasks/TaskExecutionStrategy.h"

#include "Utils/Model/Tasks/Task.h"

void TaskExecutionStrategy::executeSubTask(Task& parent, int index) {
    // A negative index becomes one the task refuses as out of range.
    parent.executeSubTask(static_cast<unsigned>(index));
}
