#include "Utils/Model/Tasks/ThreadedTask.h"

#include "Platform/Dispatch/Dispatcher.h"
#include "Platform/Dispatch/Waitable.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/CoreUtils/Threads/SynchronousWait.h"
#include "Utils/Model/CoreUtils/VLogger.h"

#include <future>
#include <system_error>
#include <utility>

namespace {

const std::shared_ptr<VLogger>& threadedTaskLogger() {
    static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"ThreadedTask");
    return logger;
}

}  // namespace

ThreadedTask::ThreadedTask(int nameId, bool abortOnFail, int priority)
    : Task(nameId, abortOnFail, true), m_priority(priority) {}

ThreadedTask::~ThreadedTask() {
    if (isThreadRunning()) {
        if (isTaskThread()) {
            // The worker let go of the last reference after its work had returned: it only
            // has to leave its function, so it is left to end on its own.
            m_thread.detach();
            m_threadExists.store(false, std::memory_order_release);
        } else {
            terminateThread(ABORT_THREAD);
        }
    }
    if (isThreadRunning()) {
        VAssertDoAssertion(u"ThreadedTask::~ThreadedTask", __LINE__, "!isThreadRunning()");
    }
}

void ThreadedTask::execute() {
    begin();
    preExecuteInMainThread();
    if (!isInProgress()) {
        return;
    }
    if (isThreadRunning()) {
        VAssertDoAssertion(u"ThreadedTask::execute", __LINE__, "!isThreadRunning()");
        complete(false);
        return;
    }
    auto self = std::static_pointer_cast<ThreadedTask>(weak_from_this().lock());
    if (self == nullptr) {
        // Without shared ownership nothing could keep the task alive for its worker.
        VAssertDoAssertion(u"ThreadedTask::execute", __LINE__, "weak_from_this().lock() != NULL");
        complete(false);
        return;
    }
    setThreadCommand(CONTINUE_THREAD);
    m_terminateEvent.reset();
    m_workReturned.reset();

    // The worker waits until the thread object and its id are stored, as a thread created
    // suspended and then resumed would: from its first step it may ask isTaskThread.
    std::promise<void> resume;
    try {
        m_thread = std::thread([task = std::move(self), resumed = resume.get_future()]() mutable {
            resumed.wait();
            executeThreadedTask(task);
            releaseOnDispatchThread(std::move(task));
        });
    } catch (const std::system_error&) {
        VAssertDoAssertion(u"ThreadedTask::execute", __LINE__, "m_pThread != NULL");
        complete(false);
        return;
    }
    m_workerId.store(m_thread.get_id(), std::memory_order_release);
    m_threadExists.store(true, std::memory_order_release);
    resume.set_value();
}

void ThreadedTask::executeThreadedTask(const std::shared_ptr<ThreadedTask>& task) {
    if (task == nullptr) {
        VAssertDoAssertion(u"ThreadedTask::executeThreadedTask", __LINE__, "pTask != NULL");
        return;
    }
    task->runWork();
    task->m_workReturned.set();
}

void ThreadedTask::releaseOnDispatchThread(std::shared_ptr<ThreadedTask> task) {
    // Listeners, parents and the task manager all live on the UI thread, so the task goes
    // there too, even when the worker holds the last reference. Without a dispatcher (the
    // program is ending) it goes here, and the destructor then lets this thread end alone.
    const auto dispatcher = orv::dispatch::Dispatcher::current();
    if (dispatcher != nullptr) {
        dispatcher->post([held = std::move(task)]() mutable {
            held->reapFinishedWorker();
            held.reset();
        });
    }
}

void ThreadedTask::reapFinishedWorker() {
    // The worker posted this as its last act and only has to leave its function. A thread
    // that has ended keeps its stack until it is joined, and a task may be kept long after
    // its work (in its parent's list), so it is joined now rather than with the task. The
    // thread still counts as running until it is terminated or the task goes.
    if (m_thread.joinable()) {
        m_thread.join();
    }
    m_workerId.store(std::thread::id{}, std::memory_order_release);
}

void ThreadedTask::runWork() {
    static constexpr const char16_t* function = u"ThreadedTask::executeThreadedTask";
    try {
        executeInThread();
    } catch (const BaseException& exception) {
        if (threadedTaskLogger()->isErrorEnabled()) {
            threadedTaskLogger()->logVARGS(VLogger::Error, function, __LINE__, u"Uncaught exception {%s)",
                                           exception.getMessage());
        }
    } catch (...) {
        threadedTaskLogger()->logImmutable(VLogger::Error, function, __LINE__, u"Uncaught unknown exception ");
    }
    try {
        endUnfinishedWork();
    } catch (...) {
        // The thread must end normally whatever a listener-free state change may throw.
    }
}

void ThreadedTask::endUnfinishedWork() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (isComplete()) {
        return;
    }
    // Work that stopped on a request leaves the task as the request asked: a user's cancel
    // is a cancel, not a failure. Work that ended on its own without completing failed.
    switch (m_threadCommand) {
        case CANCEL_THREAD:
            Task::cancel();
            break;
        case ABORT_THREAD:
            Task::abortTask();
            break;
        case COMPLETE_SUCCESSFULLY:
            Task::complete(true);
            break;
        case COMPLETE_UNSUCCESSFULLY:
        case CONTINUE_THREAD:
            Task::complete(false);
            break;
    }
}

void ThreadedTask::complete(bool success) {
    if (isTaskThread() || !isThreadRunning()) {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        Task::complete(success);
        return;
    }
    terminateThread(success ? COMPLETE_SUCCESSFULLY : COMPLETE_UNSUCCESSFULLY);
}

void ThreadedTask::cancel() {
    if (isTaskThread() || !isThreadRunning()) {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        Task::cancel();
        return;
    }
    terminateThread(CANCEL_THREAD);
    threadedTaskLogger()->logImmutable(VLogger::Trace, u"ThreadedTask::cancel", __LINE__, u"After cancel thread");
}

void ThreadedTask::abortTask() {
    if (isTaskThread() || !isThreadRunning()) {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        Task::abortTask();
        return;
    }
    terminateThread(ABORT_THREAD);
}

bool ThreadedTask::canThreadContinue() const { return getThreadCommand() == CONTINUE_THREAD; }

ThreadedTask::ThreadCommand ThreadedTask::getThreadCommand() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_threadCommand;
}

void ThreadedTask::setThreadCommand(ThreadCommand command) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_threadCommand = command;
}

void ThreadedTask::terminateThread(ThreadCommand command) {
    if (command == CONTINUE_THREAD) {
        VAssertDoAssertion(u"ThreadedTask::terminateThread", __LINE__, "cmd != CONTINUE_THREAD");
    }
    // The wait below handles posted work, which may let go of this task (its completion
    // message among them): the task stays alive until this call is over.
    const std::shared_ptr<Task> keepAlive = weak_from_this().lock();
    setThreadCommand(command);
    m_terminateEvent.set();
    if (!isThreadRunning()) {
        VAssertDoAssertion(u"ThreadedTask::terminateThread", __LINE__, "m_pThread != NULL");
        return;
    }
    if (isTaskThread()) {
        // The work cannot wait for its own end; it sees the command and returns.
        VAssertDoAssertion(u"ThreadedTask::terminateThread", __LINE__, "!isTaskThread()");
        return;
    }
    if (!m_workReturned.isSet()) {
        // Ends early only when the program is quitting; the join below then waits for the
        // work as it is.
        SynchronousWait::wait(m_workReturned, orv::dispatch::InfiniteTimeout);
    }
    joinWorker();
}

void ThreadedTask::joinWorker() {
    // A wait above may have let a nested request join the thread already.
    if (m_thread.joinable()) {
        m_thread.join();
    }
    m_workerId.store(std::thread::id{}, std::memory_order_release);
    m_threadExists.store(false, std::memory_order_release);
}

bool ThreadedTask::waitForThreadToTerminate(std::uint32_t milliseconds) {
    if (!isThreadRunning() || m_workReturned.isSet()) {
        return true;
    }
    const std::shared_ptr<Task> keepAlive = weak_from_this().lock();
    return SynchronousWait::wait(m_workReturned, milliseconds) == 0;
}

void ThreadedTask::exitThread(unsigned /*exitCode*/) {
    if (isTaskThread()) {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_threadCommand = COMPLETE_UNSUCCESSFULLY;
        Task::complete(false);
        return;
    }
    if (isThreadRunning()) {
        terminateThread(COMPLETE_UNSUCCESSFULLY);
    }
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    Task::complete(false);
}

bool ThreadedTask::isTaskThread() const {
    return isThreadRunning() && m_workerId.load(std::memory_order_acquire) == std::this_thread::get_id();
}
