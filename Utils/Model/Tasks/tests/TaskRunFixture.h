#pragma once

#include "Utils/Model/CoreUtils/Timers/tests/TimerTestSupport.h"
#include "Utils/Model/Tasks/Task.h"
#include "Utils/Model/Tasks/TaskListener.h"
#include "Utils/Model/Tasks/TaskManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

// Runs tasks as the program does: the task manager and the timer manager deliver through a
// queue dispatcher on the test's thread, and timers run on a hand-moved clock.
class TaskRunFixture : public TimerManagerFixture {
protected:
    void TearDown() override {
        TaskManager::shutDown();
        TimerManagerFixture::TearDown();
    }

    static TaskManager& taskManager() { return TaskManager::getReference(); }
};

inline const char* taskStateName(int state) {
    static const char* const names[] = {"PENDING", "IN_PROGRESS", "FAILED", "SUCCEEDED", "CANCELLED"};
    return state >= 0 && state < 5 ? names[state] : "?";
}

// Listens to one task for its own lifetime and records what it hears ("began",
// "progress 40", "completed SUCCEEDED", "cancelled CANCELLED") and on which thread.
class TaskEventRecorder : public TaskListener {
public:
    explicit TaskEventRecorder(std::shared_ptr<Task> task) : m_task(std::move(task)) { m_task->addTaskListener(*this); }
    ~TaskEventRecorder() override {
        if (m_task->hasListener(*this)) {
            m_task->removeTaskListener(*this);
        }
    }
    TaskEventRecorder(const TaskEventRecorder&) = delete;
    TaskEventRecorder& operator=(const TaskEventRecorder&) = delete;

    void taskBegan(Task& task) override { record(task, "began"); }
    void taskCompleted(Task& task) override { record(task, std::string("completed ") + taskStateName(task.getState())); }
    void taskCancelled(Task& task) override { record(task, std::string("cancelled ") + taskStateName(task.getState())); }
    void taskProgressUpdate(Task& task) override {
        record(task, "progress " + std::to_string(task.getPercentComplete()));
    }

    bool hasEnded() const {
        return !events.empty() && (events.back().starts_with("completed") || events.back().starts_with("cancelled"));
    }

    std::vector<std::string> events;
    std::vector<std::thread::id> threads;

private:
    void record(Task& task, std::string event) {
        EXPECT_EQ(&task, m_task.get());
        events.push_back(std::move(event));
        threads.push_back(std::this_thread::get_id());
    }

    std::shared_ptr<Task> m_task;
};
