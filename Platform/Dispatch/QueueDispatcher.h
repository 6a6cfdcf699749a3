#pragma once

#include "Platform/Dispatch/Dispatcher.h"
#include "Platform/Dispatch/Event.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

namespace orv::dispatch {

// A dispatcher made of a plain queue, for code without a windowing event loop: services,
// the admin helper and tests. Its dispatch thread is the one that calls bindToCurrentThread
// (the program's start-up does that on its main thread); until then no thread is the
// dispatch thread and posted work waits.
class QueueDispatcher final : public Dispatcher {
public:
    QueueDispatcher() = default;
    // Drops the work still queued without running it.
    ~QueueDispatcher() override;

    // Makes the calling thread the dispatch thread.
    void bindToCurrentThread();
    // A dispatcher already bound to the calling thread.
    static std::shared_ptr<QueueDispatcher> createForCurrentThread();

    bool post(Task task) override;
    bool isDispatchThread() const override;
    std::size_t processPending() override;
    int waitForAnyWithPumping(std::span<Waitable* const> waitables, std::uint32_t timeoutMs) override;
    void requestQuit(int exitCode) override;
    bool isQuitRequested() const override;

    // The dispatch thread's loop: runs posted work until quit is requested, then clears the
    // request and answers its exit code (-1 at once on another thread).
    int run();

    // Stops taking work (posts answer false) and drops what is queued; used at shut-down.
    void shutDown();

    // The number of tasks waiting (for diagnostics and tests).
    std::size_t pendingCount() const;

private:
    bool popFront(Task& task);
    // Clears the wake-up once the queue is empty, so a pumping wait sleeps instead of
    // spinning on a signal whose work has already run.
    void clearWakeIfIdle();

    mutable std::mutex m_mutex;
    std::deque<Task> m_queue;
    bool m_accepting = true;
    Event m_wake{Event::ResetMode::Manual};  // set while the queue may hold work
    // Whether a post has signalled m_wake since it was last cleared (under m_mutex): later
    // posts then need no system call of their own.
    bool m_wakeSignalled = false;
    std::atomic<std::thread::id> m_thread{};
    std::atomic<bool> m_quitRequested{false};
    std::atomic<int> m_exitCode{0};
};

}  // namespace orv::dispatch
