#pragma once

#include "Platform/Dispatch/Event.h"
#include "Utils/Model/Tasks/Task.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

// A task whose work runs on a worker thread of its own, so that long work (database
// access, file work, waiting for a device) does not block the UI thread. Its announcements
// still reach the listeners on the UI thread: the task manager posts them. A derived class
// supplies the work in executeInThread; the work completes the task itself and, when it
// runs long, polls canThreadContinue (or waits on the terminate event) to stop early.
//
// Ownership: the worker holds a shared pointer to its task until the work and its
// bookkeeping have returned, and lets go of it on the UI thread, so neither the completion
// message nor anything else destroys a task whose work still runs, and the task is as a
// rule destroyed on the UI thread.
//
// Threads: the UI thread runs execute, preExecuteInMainThread, the listeners and, as a
// rule, the requests to stop; the worker runs executeInThread. A request made on another
// thread than the worker while a thread exists (cancel, complete, abortTask) is passed to
// the work as a command and then waited for; on the UI thread the wait keeps handling the
// posted work, so work that needs the UI thread before it can return does not deadlock.
// When the work returns without completing its task, the task ends as requested (a cancel
// leaves it CANCELLED), or FAILED when nothing was requested.
class ThreadedTask : public Task {
public:
    // What another thread asked the work to do. The values other than CONTINUE_THREAD name
    // the end that was asked for and equal the task state it stands for (abort: FAILED).
    enum ThreadCommand : std::int32_t {
        CONTINUE_THREAD = 0,
        ABORT_THREAD = 1,
        COMPLETE_UNSUCCESSFULLY = 2,
        COMPLETE_SUCCESSFULLY = 3,
        CANCEL_THREAD = 4,
    };

    explicit ThreadedTask(int nameId = 0, bool abortOnFail = true, int priority = 0);
    ThreadedTask(const ThreadedTask&) = delete;
    ThreadedTask& operator=(const ThreadedTask&) = delete;
    // Stops and waits for the work when it still runs.
    ~ThreadedTask() override;

    void cancel() override;
    void abortTask() override;
    void complete(bool success) override;

    // Waits at most that long for the work to return (on the UI thread while handling the
    // posted work); true when it has returned or never started.
    bool waitForThreadToTerminate(std::uint32_t milliseconds);
    // Stops the work and leaves the task completed unsuccessfully. From the worker itself it
    // fails the task and turns canThreadContinue false, and the work then returns; the
    // thread always ends by returning, so the exit code is accepted for the callers only.
    void exitThread(unsigned exitCode);

    // The priority given at construction. Threads of the standard library have none, so the
    // value is kept for the callers.
    int getThreadPriority() const { return m_priority; }

protected:
    // Begins the task, runs preExecuteInMainThread and, when the task is still in progress,
    // starts the worker once everything it reads is set up. Children are not run.
    void execute() override;
    // On the UI thread just before the worker starts; ending the task here prevents it.
    virtual void preExecuteInMainThread() {}
    // The work, on the worker thread.
    virtual void executeInThread() = 0;

    // Whether no other thread has asked the work to stop (any thread).
    bool canThreadContinue() const;
    // Asks the work to end as the command says, sets the terminate event and waits until
    // the work has returned; the thread is then joined and gone.
    void terminateThread(ThreadCommand command);
    // Set when another thread asks the work to stop; the work may wait on it.
    orv::dispatch::Event& getTerminateEvent() { return m_terminateEvent; }

    bool isTaskThread() const;
    bool isMainThread() const { return !isTaskThread(); }
    // A thread was started and has been neither terminated nor destroyed with the task (also
    // after the work has returned).
    bool isThreadRunning() const { return m_threadExists.load(std::memory_order_acquire); }

private:
    static void executeThreadedTask(const std::shared_ptr<ThreadedTask>& task);
    static void releaseOnDispatchThread(std::shared_ptr<ThreadedTask> task);
    void runWork();
    void endUnfinishedWork();
    ThreadCommand getThreadCommand() const;
    void setThreadCommand(ThreadCommand command);
    void joinWorker();
    void reapFinishedWorker();

    // Guards the command and the state changes made through this class, so a change from
    // the worker and a request from another thread do not interleave. Recursive: a state
    // change may call another one of this class (abortTask completes the task).
    mutable std::recursive_mutex m_lock;
    orv::dispatch::Event m_terminateEvent{orv::dispatch::Event::ResetMode::Manual};
    // Set by the worker when the work and its bookkeeping have returned.
    orv::dispatch::Event m_workReturned{orv::dispatch::Event::ResetMode::Manual};
    std::thread m_thread;  // started, joined and detached on threads other than the worker
    std::atomic<bool> m_threadExists{false};
    std::atomic<std::thread::id> m_workerId{};
    ThreadCommand m_threadCommand = CONTINUE_THREAD;  // under m_lock
    const int m_priority;
};
