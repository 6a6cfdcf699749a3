#pragma once

#include <cstdint>

// The announcements and requests the task manager posts to the UI thread about a task.
// Each is one posted call on the UI dispatcher, handled in the order posted, so listeners
// see state changes in order and on the UI thread even when a worker made them.
enum class TaskMessage : std::uint8_t {
    Begin,           // the task began: listeners' taskBegan
    Completed,       // the task completed: listeners' taskCompleted
    Cancelled,       // the task was cancelled: listeners' taskCancelled
    ProgressUpdate,  // listeners' taskProgressUpdate
    BeginSync,       // request: start the task (its execute)
    ExecuteNext,     // request: advance a parent to its next child (flag: run its own work after the last)
};

// The message's name as the system has always called it, for logs and traces.
const char16_t* getTaskMessageName(TaskMessage message);
