#include "Utils/Model/Tasks/ThreadedTask.h"

#include "Platform/Dispatch/Event.h"
#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Tasks/tests/TaskRunFixture.h"

#include <atomic>
#include <functional>
#include <mutex>

namespace {

using orv::dispatch::Event;
using Events = std::vector<std::string>;

// How long a worker waits for a signal from the test before it gives up, so that a broken
// implementation fails the test instead of hanging it.
constexpr std::uint32_t workerPatienceMs = 5000;

struct Lifetime {
    std::atomic<bool> destroyed{false};
    std::thread::id destroyedOn;
    Event destroyedEvent{Event::ResetMode::Manual};
};

// A threaded task whose work is given by the test.
class ScriptedThreadedTask : public ThreadedTask {
public:
    using Script = std::function<void(ScriptedThreadedTask&)>;

    explicit ScriptedThreadedTask(Script work, std::shared_ptr<Lifetime> lifetime = {})
        : m_work(std::move(work)), m_lifetime(std::move(lifetime)) {
        ++alive;
    }
    ~ScriptedThreadedTask() override {
        if (m_lifetime) {
            m_lifetime->destroyedOn = std::this_thread::get_id();
            m_lifetime->destroyed.store(true);
            m_lifetime->destroyedEvent.set();
        }
        --alive;
    }

    using Task::updateProgress;
    using ThreadedTask::canThreadContinue;
    using ThreadedTask::getTerminateEvent;
    using ThreadedTask::isTaskThread;
    using ThreadedTask::isThreadRunning;

    // Blocks the work until the test signals stop (the terminate event) and records
    // whether the work was then told to stop.
    void waitForStop() {
        started.set();
        getTerminateEvent().wait(workerPatienceMs);
        sawStopRequest = !canThreadContinue();
    }

    Script preExecute;
    Event started{Event::ResetMode::Manual};
    std::atomic<bool> sawStopRequest{false};
    std::atomic<bool> ranOnWorker{false};
    static inline std::atomic<int> alive{0};

protected:
    void preExecuteInMainThread() override {
        if (preExecute) {
            preExecute(*this);
        }
    }
    void executeInThread() override {
        ranOnWorker = isTaskThread();
        m_work(*this);
    }

private:
    Script m_work;
    std::shared_ptr<Lifetime> m_lifetime;
};

class ThreadedTaskTest : public TaskRunFixture {
protected:
    void TearDown() override {
        // Every worker hands its task back to this thread; none may be left behind.
        pumpUntil([] { return ScriptedThreadedTask::alive.load() == 0; });
        TaskRunFixture::TearDown();
    }

    std::shared_ptr<ScriptedThreadedTask> makeTask(ScriptedThreadedTask::Script work) {
        return std::make_shared<ScriptedThreadedTask>(std::move(work));
    }

    // Starts the task through the task manager and waits until its work is blocked in
    // waitForStop.
    void startBlocked(const std::shared_ptr<ScriptedThreadedTask>& task) {
        taskManager().execute(task);
        pumpUntil([&] { return task->started.isSet(); });
    }
};

TEST_F(ThreadedTaskTest, WorkRunsOnItsThreadAndItsAnnouncementsReachListenersOnTheUiThread) {
    const auto task = makeTask([](ScriptedThreadedTask& self) {
        self.updateProgress(40);
        self.complete(true);
    });
    TaskEventRecorder recorder(task);
    taskManager().executeSync(task, 10);
    pumpUntil([&] { return recorder.hasEnded(); });

    EXPECT_EQ(recorder.events, (Events{"began", "progress 40", "completed SUCCEEDED"}));
    for (const auto thread : recorder.threads) {
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
    EXPECT_TRUE(task->ranOnWorker);
    EXPECT_FALSE(task->isTaskThread());
    EXPECT_TRUE(task->isThreadRunning()) << "the thread object stays until it is terminated or the task goes";
}

TEST_F(ThreadedTaskTest, WorkThatEndsWithoutCompletingItsTaskFailsIt) {
    struct Case {
        const char* name;
        ScriptedThreadedTask::Script work;
        Events errors;
    };
    const std::vector<Case> cases = {
        {"returns", [](ScriptedThreadedTask&) {}, {}},
        {"throws a system exception", [](ScriptedThreadedTask&) { throw BaseException(u"disk gone"); },
         {"Uncaught exception {disk gone)"}},
        {"throws anything else", [](ScriptedThreadedTask&) { throw 42; }, {"Uncaught unknown exception "}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ScopedLogCapture log(VLogger::getLogger(u"ThreadedTask"));
        const auto task = makeTask(testCase.work);
        TaskEventRecorder recorder(task);
        taskManager().executeSync(task, 10);
        pumpUntil([&] { return recorder.hasEnded(); });
        EXPECT_EQ(recorder.events, (Events{"began", "completed FAILED"}));

        Events errors;
        for (const CapturedLogLine& line : log.getLines()) {
            EXPECT_EQ(line.level, VLogger::Error);
            EXPECT_EQ(line.function, InternationalString(u"ThreadedTask::executeThreadedTask"));
            errors.push_back(line.message.toUtf8());
        }
        EXPECT_EQ(errors, testCase.errors);
    }
}

TEST_F(ThreadedTaskTest, RequestFromTheUiThreadStopsUnfinishedWorkAndEndsTheTaskAsAsked) {
    struct Case {
        const char* name;
        std::function<void(ScriptedThreadedTask&)> request;
        Events expected;
    };
    const std::vector<Case> cases = {
        {"cancel", [](ScriptedThreadedTask& task) { task.cancel(); }, {"began", "cancelled CANCELLED"}},
        {"complete successfully", [](ScriptedThreadedTask& task) { task.complete(true); },
         {"began", "completed SUCCEEDED"}},
        {"complete unsuccessfully", [](ScriptedThreadedTask& task) { task.complete(false); },
         {"began", "completed FAILED"}},
        {"abort", [](ScriptedThreadedTask& task) { task.abortTask(); }, {"began", "completed FAILED"}},
        {"exit the thread", [](ScriptedThreadedTask& task) { task.exitThread(0); }, {"began", "completed FAILED"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ScopedLogCapture log(VLogger::getLogger(u"ThreadedTask"), VLogger::Trace);
        const auto task = makeTask([](ScriptedThreadedTask& self) { self.waitForStop(); });
        TaskEventRecorder recorder(task);
        startBlocked(task);

        testCase.request(*task);
        EXPECT_TRUE(task->sawStopRequest) << "the work saw the request before the call returned";
        EXPECT_FALSE(task->isThreadRunning()) << "the thread is joined and gone";
        pumpUntil([&] { return recorder.hasEnded(); });
        EXPECT_EQ(recorder.events, testCase.expected);

        const bool isCancel = std::string(testCase.name) == "cancel";
        EXPECT_EQ(log.getMessages(), isCancel ? std::vector<InternationalString>{u"After cancel thread"}
                                              : std::vector<InternationalString>{});
    }
}

TEST_F(ThreadedTaskTest, CancelRacingTheWorksOwnCompletionEndsTheTaskExactlyOnce) {
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        const auto task = makeTask([](ScriptedThreadedTask& self) { self.complete(true); });
        TaskEventRecorder recorder(task);
        taskManager().execute(task);
        pumpUntil([&] { return task->isThreadRunning(); });
        task->cancel();
        pumpUntil([&] { return recorder.hasEnded(); });
        dispatcher->processPending();
        ASSERT_EQ(recorder.events.size(), 2u) << "one begin and one end, whichever side won";
        EXPECT_TRUE(recorder.events[1] == "completed SUCCEEDED" || recorder.events[1] == "cancelled CANCELLED")
            << recorder.events[1];
    }
}

TEST_F(ThreadedTaskTest, CancelOnTheUiThreadHandlesPostedWorkWhileItWaitsForTheWork) {
    std::atomic<bool> uiAnswered{false};
    const auto task = makeTask([&](ScriptedThreadedTask& self) {
        self.waitForStop();
        // Work that needs the UI thread once more before it can return.
        Event answered;
        orv::dispatch::Dispatcher::current()->post([&answered] { answered.set(); });
        uiAnswered = answered.wait(workerPatienceMs);
    });
    TaskEventRecorder recorder(task);
    startBlocked(task);

    task->cancel();
    EXPECT_TRUE(uiAnswered) << "the UI thread ran the work's request while cancel waited";
    EXPECT_TRUE(task->wasCancelledByUser());
    pumpUntil([&] { return recorder.hasEnded(); });
}

TEST_F(ThreadedTaskTest, CompletionMessageCannotDestroyATaskWhoseWorkStillRuns) {
    const auto lifetime = std::make_shared<Lifetime>();
    Event completed{Event::ResetMode::Manual};
    Event mayReturn{Event::ResetMode::Manual};
    std::atomic<bool> taskUsableAfterCompletion{false};
    taskManager().execute(std::make_shared<ScriptedThreadedTask>(
        [&](ScriptedThreadedTask& self) {
            self.complete(true);
            completed.set();
            mayReturn.wait(workerPatienceMs);
            taskUsableAfterCompletion = self.wasSuccessful() && self.isTaskThread();
        },
        lifetime));

    pumpUntil([&] { return completed.isSet() && taskManager().getExecutingCount() == 0; });
    dispatcher->processPending();
    EXPECT_FALSE(lifetime->destroyed) << "the task manager let go, but the worker still holds the task";

    mayReturn.set();
    pumpUntil([&] { return lifetime->destroyed.load(); });
    EXPECT_TRUE(taskUsableAfterCompletion);
    EXPECT_EQ(lifetime->destroyedOn, std::this_thread::get_id()) << "the worker hands its task back to the UI thread";
}

TEST_F(ThreadedTaskTest, WithoutADispatcherTheWorkerLetsGoOfItsTaskItselfAndEndsAlone) {
    const auto lifetime = std::make_shared<Lifetime>();
    Event completed{Event::ResetMode::Manual};
    Event mayReturn{Event::ResetMode::Manual};
    taskManager().execute(std::make_shared<ScriptedThreadedTask>(
        [&](ScriptedThreadedTask& self) {
            self.complete(true);
            completed.set();
            mayReturn.wait(workerPatienceMs);
        },
        lifetime));
    pumpUntil([&] { return completed.isSet() && taskManager().getExecutingCount() == 0; });

    orv::dispatch::Dispatcher::install(nullptr);  // the program is ending
    mayReturn.set();
    EXPECT_TRUE(lifetime->destroyedEvent.wait(workerPatienceMs));
    EXPECT_NE(lifetime->destroyedOn, std::this_thread::get_id());
    orv::dispatch::Dispatcher::install(dispatcher);
}

TEST_F(ThreadedTaskTest, WorkThatExitsItsThreadFailsItsTaskAndIsToldToStop) {
    const auto task = makeTask([](ScriptedThreadedTask& self) {
        self.exitThread(0);
        self.sawStopRequest = !self.canThreadContinue();
    });
    TaskEventRecorder recorder(task);
    taskManager().executeSync(task, 10);
    pumpUntil([&] { return recorder.hasEnded(); });
    EXPECT_EQ(recorder.events, (Events{"began", "completed FAILED"}));
    EXPECT_TRUE(task->waitForThreadToTerminate(workerPatienceMs));
    EXPECT_TRUE(task->sawStopRequest);
}

TEST_F(ThreadedTaskTest, PreExecuteThatEndsTheTaskPreventsTheThread) {
    std::atomic<bool> workRan{false};
    const auto task = makeTask([&](ScriptedThreadedTask&) { workRan = true; });
    task->preExecute = [](ScriptedThreadedTask& self) { self.complete(true); };
    TaskEventRecorder recorder(task);
    taskManager().executeSync(task, 10);
    pumpUntil([&] { return recorder.hasEnded(); });
    EXPECT_EQ(recorder.events, (Events{"began", "completed SUCCEEDED"}));
    EXPECT_FALSE(task->isThreadRunning());
    EXPECT_FALSE(workRan);
}

TEST_F(ThreadedTaskTest, WaitForThreadToTerminateWaitsOnlyAsLongAsAsked) {
    const auto task = makeTask([](ScriptedThreadedTask& self) {
        self.waitForStop();
        self.complete(true);
    });
    EXPECT_TRUE(task->waitForThreadToTerminate(10)) << "no thread yet";
    startBlocked(task);
    EXPECT_FALSE(task->waitForThreadToTerminate(10));
    task->getTerminateEvent().set();
    EXPECT_TRUE(task->waitForThreadToTerminate(workerPatienceMs));
    EXPECT_TRUE(task->wasSuccessful());
    EXPECT_TRUE(task->isThreadRunning()) << "waiting does not join the thread";
    pumpUntil([&] { return taskManager().getExecutingCount() == 0; });
}

TEST_F(ThreadedTaskTest, ChildrenRunOneAfterAnotherEachOnItsOwnThread) {
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    const auto parent = std::make_shared<Task>();
    std::vector<std::shared_ptr<ScriptedThreadedTask>> children;
    for (int index = 0; index < 3; ++index) {
        children.push_back(makeTask([&, index](ScriptedThreadedTask& self) {
            {
                std::lock_guard<std::mutex> guard(mutex);
                order.push_back(index);
                threads.push_back(std::this_thread::get_id());
            }
            self.complete(true);
        }));
        parent->addTask(children.back());
    }
    TaskEventRecorder recorder(parent);
    taskManager().executeSync(parent, 10);
    pumpUntil([&] { return recorder.hasEnded(); });

    EXPECT_EQ(recorder.events.back(), "completed SUCCEEDED");
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (const auto& child : children) {
        EXPECT_TRUE(child->wasSuccessful());
    }
    EXPECT_NE(threads[0], std::this_thread::get_id());
}

TEST_F(ThreadedTaskTest, CancellingTheParentCancelsTheRunningThreadedChild) {
    const auto parent = std::make_shared<Task>();
    const auto child = makeTask([](ScriptedThreadedTask& self) { self.waitForStop(); });
    parent->addTask(child);
    TaskEventRecorder parentEvents(parent);
    taskManager().execute(parent);
    pumpUntil([&] { return child->started.isSet(); });

    parent->cancel();
    EXPECT_TRUE(child->wasCancelledByUser());
    EXPECT_TRUE(parent->wasCancelledByUser());
    pumpUntil([&] { return parentEvents.hasEnded(); });
    EXPECT_EQ(parentEvents.events, (Events{"began", "cancelled CANCELLED"}));
}

}  // namespace
