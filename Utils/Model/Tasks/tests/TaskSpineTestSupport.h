#pragma once

#include "Utils/Model/CoreUtils/Timers/tests/TimerTestSupport.h"
#include "Utils/Model/Tasks/Task.h"
#include "Utils/Model/Tasks/TaskListener.h"
#include "Utils/Model/Tasks/TaskManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

inline std::string stateName(int state) {
    static const char* const names[] = {"PENDING", "IN_PROGRESS", "FAILED", "SUCCEEDED", "CANCELLED"};
    return state >= 0 && state < 5 ? names[state] : "?";
}

// One journal of what happened to a group of tasks, in order: their own work ("run A") and
// what their listeners heard ("began A", "completed A SUCCEEDED", "cancelled B CANCELLED",
// "progress A 40").
class TaskJournal : public TaskListener {
public:
    TaskJournal() = default;
    TaskJournal(const TaskJournal&) = delete;
    TaskJournal& operator=(const TaskJournal&) = delete;
    ~TaskJournal() override {
        for (const std::weak_ptr<Task>& watched : m_watched) {
            if (const std::shared_ptr<Task> task = watched.lock(); task && task->hasListener(*this)) {
                task->removeTaskListener(*this);
            }
        }
    }

    void watch(const std::shared_ptr<Task>& task) {
        task->addTaskListener(*this);
        m_watched.push_back(task);
    }

    void taskBegan(Task& task) override { add("began " + name(task)); }
    void taskCompleted(Task& task) override { add("completed " + name(task) + " " + stateName(task.getState())); }
    void taskCancelled(Task& task) override { add("cancelled " + name(task) + " " + stateName(task.getState())); }
    void taskProgressUpdate(Task& task) override {
        add("progress " + name(task) + " " + std::to_string(task.getPercentComplete()));
    }

    void add(std::string entry) { entries.push_back(std::move(entry)); }
    bool has(const std::string& entry) const { return std::find(entries.begin(), entries.end(), entry) != entries.end(); }
    static std::string name(const Task& task) { return task.getName().toUtf8(); }

    std::vector<std::string> entries;

private:
    std::vector<std::weak_ptr<Task>> m_watched;
};

// A task whose own work is scripted, written to the journal as "run NAME".
class ProbeTask : public Task {
public:
    enum class Work { Succeed, Fail, CancelItself, KeepRunning };

    ProbeTask(const char16_t* name, TaskJournal& journal, Work work = Work::Succeed, bool abortOnFail = true)
        : Task(0, abortOnFail), m_journal(journal), m_work(work) {
        setName(name);
    }
    // Lets go of the journal before the task's own destructor checks for listeners.
    ~ProbeTask() override {
        if (hasListener(m_journal)) {
            removeTaskListener(m_journal);
        }
    }

    int runs = 0;

    using Task::clearTasks;
    using Task::removeTask;
    using Task::updateProgress;

protected:
    void executeMyself() override {
        ++runs;
        m_journal.add("run " + TaskJournal::name(*this));
        switch (m_work) {
        case Work::Succeed:
            complete(true);
            break;
        case Work::Fail:
            complete(false);
            break;
        case Work::CancelItself:
            cancel();
            break;
        case Work::KeepRunning:
            break;
        }
    }

private:
    TaskJournal& m_journal;
    Work m_work;
};

// The task manager and the timer manager deliver through a queue dispatcher on the test's
// thread, and delayed children wait on a hand-moved clock: a test drives everything by
// pumping and by moving the clock, never by sleeping.
class TaskSpineFixture : public TimerManagerFixture {
protected:
    void TearDown() override {
        TaskManager::shutDown();
        TimerManagerFixture::TearDown();
    }

    static TaskManager& taskManager() { return TaskManager::getReference(); }

    // A probe task whose life the journal follows.
    std::shared_ptr<ProbeTask> probe(const char16_t* name, ProbeTask::Work work = ProbeTask::Work::Succeed,
                                     bool abortOnFail = true) {
        auto task = std::make_shared<ProbeTask>(name, journal, work, abortOnFail);
        journal.watch(task);
        return task;
    }

    // Runs posted work until none is left.
    void pumpAll() {
        while (dispatcher->processPending() > 0) {
        }
    }
    // Runs exactly the posted calls waiting now (not those they post in turn).
    void pumpOnce() { dispatcher->processPending(); }

    // Moves the clock on, waits until the timer thread has handed `due` timers over and
    // runs everything that follows.
    void advanceAndPump(std::chrono::milliseconds by, std::size_t due) {
        advanceUntilDue(by, due);
        pumpAll();
    }

    TaskJournal journal;
};
