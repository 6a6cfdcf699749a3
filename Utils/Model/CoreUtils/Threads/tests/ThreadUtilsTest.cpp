#include "Utils/Model/CoreUtils/Threads/CompletionEvent.h"
#include "Utils/Model/CoreUtils/Threads/SynchronousWait.h"
#include "Utils/Model/CoreUtils/Threads/ThreadUtils.h"

#include "Platform/Dispatch/QueueDispatcher.h"
#include "Utils/Model/CoreUtils/Threads/tests/InstalledDispatcherTest.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using orv::dispatch::Dispatcher;
using orv::dispatch::QueueDispatcher;

namespace {

struct Trace {
    std::atomic<int> runs{0};
    std::atomic<bool> deleted{false};
    std::thread::id runThread;
    std::thread::id deleteThread;
};

class TracedRunnable : public ThreadUtils::Runnable {
public:
    TracedRunnable(Trace& trace, int result) : m_trace(trace), m_result(result) {}
    ~TracedRunnable() override {
        m_trace.deleteThread = std::this_thread::get_id();
        m_trace.deleted = true;
    }
    int run(void* data) override {
        m_trace.runThread = std::this_thread::get_id();
        ++m_trace.runs;
        return m_result + (data != nullptr ? *static_cast<int*>(data) : 0);
    }

private:
    Trace& m_trace;
    int m_result;
};

class ThreadUtilsTest : public InstalledDispatcherTest {};

}  // namespace

TEST_F(ThreadUtilsTest, InvokeLaterFromAWorkerRunsAndDeletesOnTheUiThread) {
    ThreadUtils::setup();
    Trace trace;
    std::thread([&] { ThreadUtils::invokeLater(std::make_unique<TracedRunnable>(trace, 1), nullptr); }).join();
    EXPECT_EQ(trace.runs, 0);
    dispatcher->processPending();
    EXPECT_EQ(trace.runs, 1);
    EXPECT_TRUE(trace.deleted);
    EXPECT_EQ(trace.runThread, std::this_thread::get_id());
    EXPECT_EQ(trace.deleteThread, std::this_thread::get_id());
}

TEST_F(ThreadUtilsTest, FirstUseOnAWorkerStillRunsWorkOnTheUiThread) {
    // The runnable window belongs to the dispatcher installed at start-up, not to the
    // thread that happens to use it first.
    Trace trace;
    std::thread([&] {
        ThreadUtils::setup();
        ThreadUtils::invokeLater(std::make_unique<TracedRunnable>(trace, 1), nullptr);
    }).join();
    dispatcher->processPending();
    EXPECT_EQ(trace.runs, 1);
    EXPECT_EQ(trace.runThread, std::this_thread::get_id());
}

TEST_F(ThreadUtilsTest, InvokeAndWaitOnTheUiThreadRunsAtOnce) {
    Trace trace;
    int extra = 5;
    EXPECT_EQ(ThreadUtils::invokeAndWait(std::make_unique<TracedRunnable>(trace, 37), &extra), 42);
    EXPECT_TRUE(trace.deleted);
    EXPECT_EQ(dispatcher->pendingCount(), 0u);
}

TEST_F(ThreadUtilsTest, WorkerInvokeAndWaitWhileTheUiThreadWaitsForIt) {
    // The UI thread waits for the worker with SynchronousWait, which keeps running posted
    // work, so the worker's invokeAndWait completes instead of deadlocking.
    Trace trace;
    CompletionEvent finished;
    int result = 0;
    std::thread worker([&] {
        result = ThreadUtils::invokeAndWait(std::make_unique<TracedRunnable>(trace, 9), nullptr);
        finished.signalComplete();
    });
    EXPECT_EQ(SynchronousWait::wait(finished.getWaitHandle(), 5000), 0);
    worker.join();
    EXPECT_EQ(result, 9);
    EXPECT_EQ(trace.runThread, std::this_thread::get_id());
}

TEST_F(ThreadUtilsTest, WithoutADispatcherWorkIsReportedAndDropped) {
    Dispatcher::install(nullptr);
    ScopedLogCapture asserts(getAssertionLogger());
    Trace later, now;
    ThreadUtils::invokeLater(std::make_unique<TracedRunnable>(later, 1), nullptr);
    EXPECT_EQ(ThreadUtils::invokeAndWait(std::make_unique<TracedRunnable>(now, 1), nullptr), 0);
    EXPECT_TRUE(later.deleted && now.deleted);
    EXPECT_EQ(later.runs + now.runs, 0);
    ASSERT_EQ(asserts.getLines().size(), 2u);
    EXPECT_EQ(asserts.getLines()[0].function, InternationalString(u"RunnableWindow::RunnableWindow"));
}

TEST_F(ThreadUtilsTest, SynchronousWaitResults) {
    orv::dispatch::Event first, second;
    second.set();
    orv::dispatch::Waitable* handles[] = {&first, &second};
    EXPECT_EQ(SynchronousWait::wait(handles, 0), orv::dispatch::WaitTimeout);
    EXPECT_EQ(SynchronousWait::wait(handles, 1000), 1);
    EXPECT_EQ(SynchronousWait::wait(first, 10), orv::dispatch::WaitTimeout);

    int result = -2;
    std::thread([&] { result = SynchronousWait::wait(first, 10); }).join();  // plain wait off the UI thread
    EXPECT_EQ(result, orv::dispatch::WaitTimeout);
}

TEST_F(ThreadUtilsTest, CompletionEventReleasesOneWaiter) {
    CompletionEvent event;
    event.signalComplete();
    EXPECT_EQ(SynchronousWait::wait(event.getWaitHandle(), 100), 0);
    EXPECT_EQ(SynchronousWait::wait(event.getWaitHandle(), 10), orv::dispatch::WaitTimeout);
}
