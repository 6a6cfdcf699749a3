#include "Utils/Model/CoreUtils/Threads/WorkerThreadWaiter.h"

#include "Platform/Process/ProcessIdentity.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VLogger.h"

#include <boost/thread/thread.hpp>

#include <algorithm>
#include <future>

WorkerThread::WorkerThread(ThreadFunction function, void* data) {
    // The thread shares the promise, so it may still be inside set_value after the id has
    // been read here.
    auto started = std::make_shared<std::promise<std::int32_t>>();
    std::future<std::int32_t> threadId = started->get_future();
    m_thread = std::make_unique<boost::thread>([function, data, started] {
        started->set_value(static_cast<std::int32_t>(orv::platform::currentThreadId()));
        function(data);
    });
    m_threadId = threadId.get();
}

WorkerThread::~WorkerThread() {
    if (!isCallingThread()) {
        join();
    } else {
        m_thread->detach();
    }
}

bool WorkerThread::isCallingThread() const { return m_thread->get_id() == boost::this_thread::get_id(); }

void WorkerThread::join() {
    if (m_thread->joinable()) {
        m_thread->join();
    }
}

WorkerThreadWaiter::~WorkerThreadWaiter() { waitForAllThreadsToExit(); }

std::shared_ptr<WorkerThread> WorkerThreadWaiter::addWorkerThread(WorkerThread::ThreadFunction function, void* data) {
    auto thread = std::make_shared<WorkerThread>(function, data);
    std::lock_guard<std::mutex> guard(m_mutex);
    m_threads.push_back(thread);
    return thread;
}

void WorkerThreadWaiter::waitForThreadToExit(const std::shared_ptr<WorkerThread>& thread) {
    if (!thread) {
        return;
    }
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        const auto found = std::find(m_threads.begin(), m_threads.end(), thread);
        if (found != m_threads.end()) {
            m_threads.erase(found);
        }
    }
    static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"DBStorage");
    // Logged at Off, the highest level, so that the line is always written.
    logger->logVARGS(VLogger::Off, u"WorkerThreadWaiter::waitForThreadToExit", __LINE__, u"Shutting down thread %d",
                     thread->getThreadId());
    join(*thread);
}

void WorkerThreadWaiter::waitForAllThreadsToExit() {
    for (;;) {
        std::shared_ptr<WorkerThread> first;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            if (m_threads.empty()) {
                return;
            }
            first = m_threads.front();
            m_threads.erase(m_threads.begin());
        }
        join(*first);
    }
}

void WorkerThreadWaiter::join(WorkerThread& thread) {
    if (thread.isCallingThread()) {
        VAssertDoAssertion(u"WorkerThreadWaiter::waitForThreadToExit", __LINE__, "!thread.isCallingThread()");
        return;
    }
    thread.join();
}

std::size_t WorkerThreadWaiter::getThreadCount() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_threads.size();
}
