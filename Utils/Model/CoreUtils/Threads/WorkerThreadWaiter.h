#pragma once

#include "Utils/Model/CoreUtils/VSingleton.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace boost {
class thread;
}

// One worker thread started by the worker-thread waiter.
class WorkerThread {
public:
    using ThreadFunction = std::uint32_t (*)(void* data);

    WorkerThread(ThreadFunction function, void* data);
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    // Joins the thread if nobody did.
    ~WorkerThread();

    // The system's number for the thread.
    std::int32_t getThreadId() const { return m_threadId; }
    bool isCallingThread() const;
    // Waits for the thread to end, without a time limit; a second call does nothing.
    void join();

private:
    std::int32_t m_threadId = 0;
    std::unique_ptr<boost::thread> m_thread;
};

// Starts worker threads and joins them, one at a time or all together at shut-down (the
// main program does that before it saves its settings and before the single instances go).
// Any thread may start and join workers: the list has a lock, which is never held while a
// thread is joined.
class WorkerThreadWaiter : public VSingleton<WorkerThreadWaiter> {
public:
    // Starts a thread that calls the function with the data pointer (its result is ignored)
    // and keeps it in the list, in the order started.
    std::shared_ptr<WorkerThread> addWorkerThread(WorkerThread::ThreadFunction function, void* data);

    // Takes the thread out of the list (when it is there), logs that it is shutting down and
    // joins it. A null pointer does nothing; a thread cannot join itself, which is reported.
    void waitForThreadToExit(const std::shared_ptr<WorkerThread>& thread);

    // Joins every listed thread, first started first, until the list is empty.
    void waitForAllThreadsToExit();

    std::size_t getThreadCount() const;

private:
    friend class VSingleton<WorkerThreadWaiter>;
    WorkerThreadWaiter() = default;
    ~WorkerThreadWaiter() override;

    static void join(WorkerThread& thread);

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<WorkerThread>> m_threads;
};
