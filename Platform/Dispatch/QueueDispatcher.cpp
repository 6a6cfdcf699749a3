#include "Platform/Dispatch/QueueDispatcher.h"

#include "Platform/Dispatch/WaitDeadline.h"
#include "Platform/Dispatch/WaitablePoll.h"

#include <poll.h>

#include <cerrno>
#include <vector>

namespace orv::dispatch {

QueueDispatcher::~QueueDispatcher() { shutDown(); }

void QueueDispatcher::bindToCurrentThread() { m_thread.store(std::this_thread::get_id()); }

std::shared_ptr<QueueDispatcher> QueueDispatcher::createForCurrentThread() {
    auto dispatcher = std::make_shared<QueueDispatcher>();
    dispatcher->bindToCurrentThread();
    return dispatcher;
}

bool QueueDispatcher::post(Task task) {
    if (!task) {
        return false;
    }
    bool signal = false;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (!m_accepting) {
            return false;
        }
        m_queue.push_back(std::move(task));
        signal = !m_wakeSignalled;
        m_wakeSignalled = true;
    }
    // Outside the lock: the dispatch thread may wake at once and take the lock itself.
    if (signal) {
        m_wake.set();
    }
    return true;
}

bool QueueDispatcher::isDispatchThread() const {
    return m_thread.load() == std::this_thread::get_id();
}

bool QueueDispatcher::popFront(Task& task) {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_queue.empty()) {
        m_wake.reset();
        m_wakeSignalled = false;
        return false;
    }
    task = std::move(m_queue.front());
    m_queue.pop_front();
    return true;
}

std::size_t QueueDispatcher::processPending() {
    if (!isDispatchThread()) {
        return 0;
    }
    // Only what is queued now runs: a task that posts itself again must not keep this call
    // from returning. Tasks are taken one at a time, so a task that throws leaves the rest
    // queued in order.
    std::size_t budget = pendingCount();
    std::size_t ran = 0;
    Task task;
    while (ran < budget && popFront(task)) {
        Task running = std::move(task);
        running();
        ++ran;
    }
    clearWakeIfIdle();
    return ran;
}

void QueueDispatcher::clearWakeIfIdle() {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_queue.empty()) {
        // Read even when no post is known to have signalled: a post whose signal arrived
        // after its task had already run leaves the event set with nothing to do.
        m_wake.reset();
        m_wakeSignalled = false;
    }
}

int QueueDispatcher::waitForAnyWithPumping(std::span<Waitable* const> waitables, std::uint32_t timeoutMs) {
    if (!isDispatchThread()) {
        return waitForAny(waitables, timeoutMs);
    }
    if (timeoutMs == 0) {
        return WaitTimeout;
    }
    std::optional<std::vector<pollfd>> entries = pollEntriesFor(waitables, 1);
    if (!entries) {
        return WaitFailed;
    }
    std::vector<pollfd>& fds = *entries;
    fds.push_back(pollfd{m_wake.pollDescriptor(), POLLIN, 0});
    const WaitDeadline deadline(timeoutMs);
    for (;;) {
        processPending();
        if (isQuitRequested() || deadline.expired()) {
            return WaitTimeout;
        }
        const int result = ::poll(fds.data(), fds.size(), deadline.remainingForPoll());
        if (result < 0 && errno != EINTR) {
            return WaitFailed;
        }
        if (const std::optional<int> claimed = claimedWaitable(waitables, fds, result)) {
            return *claimed;
        }
    }
}

void QueueDispatcher::requestQuit(int exitCode) {
    m_exitCode.store(exitCode);
    m_quitRequested.store(true);
    m_wake.set();
}

bool QueueDispatcher::isQuitRequested() const { return m_quitRequested.load(); }

int QueueDispatcher::run() {
    if (!isDispatchThread()) {
        return -1;  // only the dispatch thread may run its loop
    }
    while (!isQuitRequested()) {
        waitForAnyWithPumping({}, InfiniteTimeout);
    }
    m_quitRequested.store(false);
    return m_exitCode.load();
}

void QueueDispatcher::shutDown() {
    std::deque<Task> dropped;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_accepting = false;
        dropped.swap(m_queue);
    }
    // Destroying the tasks releases what they hold (and wakes anyone waiting on a result
    // that will now never come): outside the lock, since that may post again.
}

std::size_t QueueDispatcher::pendingCount() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_queue.size();
}

}  // namespace orv::dispatch
