#pragma once

#include "Utils/Model/Tasks/DefaultTaskExecutionStrategy.h"

// The default strategy with a trace, on the logger "Tasks" at the level Error so that it
// shows with the default log settings: which child runs next, and which waiting parents
// ended before their child's delay had passed.
class DebugTaskExecutionStrategy : public DefaultTaskExecutionStrategy {
public:
    DebugTaskExecutionStrategy() = default;

    unsigned executeNextTask(int currentIndex, Task& parent) override;
    void taskCompleted(Task& parent) override;
    void taskCancelled(Task& parent) override;
};
