#pragma once

#include "Utils/Model/Tasks/Task.h"

#include <memory>

// Stands for another task in a task tree: it ends when the watched task ends, with success
// exactly when the watched task succeeded (a cancelled watched task makes it fail), and it
// can start the watched task as its own work. It shares ownership of the watched task, so
// the task it listens to cannot go away before it.
//
// It listens to the watched task from its construction until that task ends; a watch
// destroyed earlier stops listening. UI thread only.
class WatchTask : public Task {
public:
    // With executeWatched, the watch task's own work hands the watched task to the task
    // manager; the watched task must then not have been started elsewhere.
    WatchTask(std::shared_ptr<Task> watched, bool executeWatched);
    WatchTask(const WatchTask&) = delete;
    WatchTask& operator=(const WatchTask&) = delete;
    ~WatchTask() override;

    // The watched task ended; for any other task (a child) the usual handling.
    void taskCompleted(Task& task) override;
    void taskCancelled(Task& task) override;
    // Cancels the watched task too.
    void cancel() override;

    const std::shared_ptr<Task>& getWatchedTask() const { return m_watched; }

protected:
    void executeMyself() override;

private:
    void watchedTaskEnded();

    bool m_executeWatched;
    std::shared_ptr<Task> m_watched;
    bool m_listening = false;
    int m_recordedEndState = 0;  // the watched task's state when it ended before the own work ran; 0: none
};
