#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Tasks/DebugTaskExecutionStrategy.h"
#include "Utils/Model/Tasks/TaskManagerVetoer.h"
#include "Utils/Model/Tasks/tests/TaskSpineTestSupport.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

// The task manager: registration, veto, synchronous execution, the posted announcements and
// what their handlers do with listeners and with tasks that are gone.

namespace {

using Work = ProbeTask::Work;
using Entries = std::vector<std::string>;

class TaskManagerTest : public TaskSpineFixture {};

class CountingVetoer : public TaskManagerVetoer {
public:
    explicit CountingVetoer(int& asked, bool veto) : m_asked(asked), m_veto(veto) {}
    bool vetoTaskExecution(Task& /*task*/) override {
        ++m_asked;
        return m_veto;
    }

private:
    int& m_asked;
    bool m_veto;
};

TEST_F(TaskManagerTest, AVetoedTaskStaysRegisteredAndPendingUntilTheVetoerStartsIt) {
    int firstAsked = 0;
    int lastAsked = 0;
    taskManager().setTaskManagerVetoer(std::make_unique<CountingVetoer>(firstAsked, false));
    {
        AssertionCapture assertions;
        taskManager().setTaskManagerVetoer(std::make_unique<CountingVetoer>(lastAsked, true));
        EXPECT_EQ(assertions.count(), 1u);  // a second vetoer is reported, and replaces the first
    }
    const auto task = probe(u"A");
    taskManager().execute(task);
    pumpAll();
    EXPECT_EQ(firstAsked, 0);
    EXPECT_EQ(lastAsked, 1);
    EXPECT_TRUE(task->isExecuting());
    EXPECT_TRUE(task->isPending());

    taskManager().notifyBeginSyncTask(*task);
    pumpAll();
    EXPECT_TRUE(task->wasSuccessful());
    EXPECT_FALSE(task->isExecuting());
}

TEST_F(TaskManagerTest, ExecutingAnEmptyPointerIsReportedAndChangesNothing) {
    AssertionCapture assertions;
    taskManager().execute(nullptr);
    taskManager().executeSync(nullptr, 5);
    EXPECT_EQ(assertions.count(), 2u);
    EXPECT_EQ(taskManager().getExecutingCount(), 0u);
    EXPECT_EQ(dispatcher->pendingCount(), 0u);
}

TEST_F(TaskManagerTest, ATaskAlreadyRegisteredIsNotRegisteredOrStartedAgain) {
    const auto task = probe(u"A");
    taskManager().execute(task);
    AssertionCapture assertions;
    taskManager().execute(task);
    EXPECT_EQ(assertions.count(), 1u);
    EXPECT_EQ(taskManager().getExecutingCount(), 1u);
    pumpAll();
    EXPECT_EQ(task->runs, 1);
    EXPECT_EQ(taskManager().getExecutingCount(), 0u);
}

TEST_F(TaskManagerTest, ExecuteSyncRunsAWholeTaskTreeInsideTheCallByPumpingTheDispatcher) {
    const auto parent = probe(u"P");
    parent->appendTasks({probe(u"A"), probe(u"B")});
    taskManager().executeSync(parent, 10);

    EXPECT_TRUE(parent->isSync());
    EXPECT_TRUE(parent->wasSuccessful());
    EXPECT_EQ(journal.entries.back(), "completed P SUCCEEDED");
    EXPECT_EQ(parent->getListeners().size(), 1u);  // the watch has gone, only the journal is left
    pumpAll();
    EXPECT_EQ(taskManager().getExecutingCount(), 0u);
}

TEST_F(TaskManagerTest, ExecuteSyncWaitsForADelayedChildWhileTheTimerThreadMovesTheClock) {
    const auto parent = probe(u"P");
    parent->addTask(probe(u"A"), 1500);
    manager();  // made here, on the UI thread
    std::thread mover([this] {
        // Moves the clock as soon as the child's timer exists; the wait pumps meanwhile.
        while (manager().getPendingCount() == 0) {
            std::this_thread::yield();
        }
        clock->advance(std::chrono::milliseconds(1500));
    });
    taskManager().executeSync(parent, 10);
    mover.join();
    EXPECT_TRUE(parent->wasSuccessful());
    EXPECT_TRUE(journal.has("run A"));
}

TEST_F(TaskManagerTest, ExecuteSyncWithoutTimeReturnsAtOnceAndTheTaskGoesOnWithTheNextPosts) {
    const auto task = probe(u"A");
    taskManager().executeSync(task, 0);
    EXPECT_TRUE(task->isPending());
    EXPECT_TRUE(task->isExecuting());
    EXPECT_EQ(task->getListeners().size(), 2u);  // the journal and the task manager
    pumpAll();
    EXPECT_TRUE(task->wasSuccessful());
}

TEST_F(TaskManagerTest, ExecuteSyncReturnsWhenTheTaskIsCancelled) {
    const auto task = probe(u"A", Work::CancelItself);
    taskManager().executeSync(task, 10);
    EXPECT_TRUE(task->wasCancelledByUser());
    EXPECT_EQ(journal.entries.back(), "cancelled A CANCELLED");
}

TEST_F(TaskManagerTest, AMessageForATaskThatIsGoneDoesNothingEvenWhenAnotherTaskTakesItsPlace) {
    std::weak_ptr<Task> gone;
    {
        auto task = std::make_shared<Task>();
        gone = task;
        taskManager().execute(task);  // its start is posted, holding the task weakly
        taskManager().removeTask(*task);
    }
    ASSERT_TRUE(gone.expired());
    ASSERT_EQ(dispatcher->pendingCount(), 1u);

    // A new task, registered but vetoed, may well sit at the old address: a message that
    // named the task by address would start it.
    int asked = 0;
    taskManager().setTaskManagerVetoer(std::make_unique<CountingVetoer>(asked, true));
    const auto successor = std::make_shared<Task>();
    taskManager().execute(successor);
    pumpAll();
    EXPECT_TRUE(successor->isPending());
    EXPECT_TRUE(successor->isExecuting());
    taskManager().removeTask(*successor);
}

TEST_F(TaskManagerTest, MessagesStillQueuedWhenTheTaskManagerGoesAreDropped) {
    const auto task = probe(u"A");
    taskManager().execute(task);
    task->cancel();
    ASSERT_EQ(dispatcher->pendingCount(), 2u);
    TaskManager::shutDown();  // the start and the cancellation are still queued
    pumpAll();
    // The end was told once, by the task manager's last act, and the start never ran.
    EXPECT_EQ(task->runs, 0);
    EXPECT_EQ(journal.entries, (Entries{"cancelled A CANCELLED"}));
}

TEST_F(TaskManagerTest, AnnouncementsAreAlwaysPostedAndTheListenersAreLookedAtWhenTheyAreHandled) {
    // A task that is not executing has its announcements posted and dropped on the UI
    // thread; the announcing side never reads the listener list.
    const auto idle = probe(u"I");
    idle->updateProgress(10);
    EXPECT_EQ(dispatcher->pendingCount(), 1u);
    pumpAll();
    EXPECT_TRUE(journal.entries.empty());

    // A listener that registers after the announcement was posted, but before it is
    // handled, hears it.
    const auto task = probe(u"A", Work::KeepRunning);
    taskManager().execute(task);
    pumpAll();
    task->updateProgress(40);
    TaskJournal late;
    late.watch(task);
    pumpAll();
    EXPECT_EQ(late.entries, (Entries{"progress A 40"}));
    EXPECT_EQ(journal.entries.back(), "progress A 40");
    task->complete(true);
    pumpAll();
}

TEST_F(TaskManagerTest, AWorkerThreadsAnnouncementsReachTheListenersOnTheUIThreadInOrder) {
    const auto task = probe(u"A", Work::KeepRunning);
    taskManager().execute(task);
    pumpAll();

    std::thread worker([&task] {
        for (int percent = 10; percent <= 50; percent += 10) {
            task->updateProgress(percent);
        }
        task->complete(true);
    });
    std::vector<std::thread::id> threads;
    struct ThreadRecorder : TaskListener {
        std::vector<std::thread::id>& threads;
        explicit ThreadRecorder(std::vector<std::thread::id>& t) : threads(t) {}
        void taskCompleted(Task&) override { threads.push_back(std::this_thread::get_id()); }
        void taskCancelled(Task&) override {}
        void taskProgressUpdate(Task&) override { threads.push_back(std::this_thread::get_id()); }
    } recorder(threads);
    task->addTaskListener(recorder);
    worker.join();
    pumpAll();

    EXPECT_EQ(journal.entries, (Entries{"run A", "began A", "progress A 50", "progress A 50", "progress A 50",
                                        "progress A 50", "progress A 50", "completed A SUCCEEDED"}));
    ASSERT_EQ(threads.size(), 6u);
    for (const std::thread::id id : threads) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
    task->removeTaskListener(recorder);
}

// Runs an action from inside a listener call.
class ActingListener : public TaskListener {
public:
    std::function<void()> onCompleted;
    int completions = 0;
    void taskCompleted(Task& /*task*/) override {
        ++completions;
        if (onCompleted) {
            onCompleted();
        }
    }
    void taskCancelled(Task& /*task*/) override {}
};

TEST_F(TaskManagerTest, ListenersRemovedDuringADeliveryAreSkippedAndThoseAddedWaitForTheNext) {
    const auto task = probe(u"A", Work::KeepRunning);
    taskManager().execute(task);
    pumpAll();

    ActingListener first;
    ActingListener removed;
    ActingListener added;
    first.onCompleted = [&] {
        task->removeTaskListener(removed);
        task->addTaskListener(added);
    };
    task->addTaskListener(first);
    task->addTaskListener(removed);
    task->complete(true);
    pumpAll();
    EXPECT_EQ(first.completions, 1);
    EXPECT_EQ(removed.completions, 0);
    EXPECT_EQ(added.completions, 0);
    task->removeTaskListener(first);
    task->removeTaskListener(added);
}

TEST_F(TaskManagerTest, AListenerThatRemovesItselfIsToldOnce) {
    const auto task = probe(u"A", Work::KeepRunning);
    taskManager().execute(task);
    pumpAll();
    ActingListener self;
    self.onCompleted = [&] { task->removeTaskListener(self); };
    task->addTaskListener(self);
    task->complete(true);
    pumpAll();
    EXPECT_EQ(self.completions, 1);
    EXPECT_FALSE(task->hasListener(self));
}

TEST_F(TaskManagerTest, CompleteOutstandingTasksTellsTheEndsOfRegisteredTasksOnceAndLetsGoOfThem) {
    const auto done = probe(u"D", Work::KeepRunning);
    const auto cancelled = probe(u"C", Work::KeepRunning);
    taskManager().execute(done);
    taskManager().execute(cancelled);
    pumpAll();
    done->complete(true);
    cancelled->cancel();  // both announcements are still queued

    taskManager().completeOutstandingTasks();
    EXPECT_EQ(taskManager().getExecutingCount(), 0u);
    EXPECT_EQ(done->getListeners().size(), 1u);
    pumpAll();  // the queued announcements find the tasks no longer executing
    EXPECT_EQ(journal.entries, (Entries{"run D", "run C", "began D", "began C", "completed D SUCCEEDED",
                                        "cancelled C CANCELLED"}));
}

TEST_F(TaskManagerTest, CompleteOutstandingTasksReportsATaskStillRunningAndLetsGoOfIt) {
    const auto running = probe(u"R", Work::KeepRunning);
    taskManager().execute(running);
    pumpAll();
    AssertionCapture assertions;
    taskManager().completeOutstandingTasks();
    EXPECT_EQ(assertions.count(), 1u);
    EXPECT_EQ(running->getListeners().size(), 1u);  // the manager no longer listens
}

TEST_F(TaskManagerTest, FlushHandlesTheWaitingTaskMessagesAheadOfTheRestOfTheQueue) {
    const auto task = probe(u"A");
    bool otherRan = false;
    taskManager().execute(task);
    dispatcher->post([&otherRan] { otherRan = true; });
    taskManager().flushPostedMessages();
    EXPECT_TRUE(task->wasSuccessful());
    EXPECT_FALSE(otherRan);
    pumpAll();
    EXPECT_TRUE(otherRan);
    EXPECT_EQ(journal.entries.back(), "completed A SUCCEEDED");
}

TEST_F(TaskManagerTest, TheDebugStrategyTracesTheChildItRunsAndAWaitingParentThatEnds) {
    ScopedLogCapture log(VLogger::getLogger(u"Tasks"));
    DebugTaskExecutionStrategy strategy;
    const auto parent = probe(u"P");
    parent->setTaskExecutionStrategy(strategy);
    parent->addTask(probe(u"A"));
    parent->addTask(probe(u"B"), 1000);
    taskManager().execute(parent);
    pumpAll();
    parent->cancel();
    pumpAll();

    const auto failing = probe(u"F");
    failing->setTaskExecutionStrategy(strategy);
    failing->addTask(probe(u"W"), 1000);
    taskManager().execute(failing);
    pumpAll();
    failing->abortTask();
    pumpAll();

    EXPECT_EQ(log.getMessages(), (std::vector<InternationalString>{
                                     u"Execute task 0 ProbeTask", u"Execute task 1 ProbeTask",
                                     u"Task cancelled ProbeTask", u"Execute task 0 ProbeTask",
                                     u"Task complete ProbeTask Success Off"}));
    EXPECT_EQ(strategy.getPendingCount(), 0u);
}

TEST_F(TaskManagerTest, TheTraceNamesEachMessageAsItIsHandled) {
    ScopedLogCapture log(VLogger::getLogger(u"TaskManager"), VLogger::Trace);
    taskManager().execute(probe(u"A"));
    pumpAll();
    EXPECT_EQ(log.getMessages(),
              (std::vector<InternationalString>{
                  u"WM_TASK_BEGIN_SYNC-{45CADAAC-A2E9-46a0-9580-620387D6C1E7} for task 'A' in state 0",
                  u"WM_TASK_BEGIN-{01D63BB9-44EE-40fa-BB14-C19E4B6EE227} for task 'A' in state 3",
                  u"WM_TASK_COMPLETED-{43F813DD-7D6F-42ec-8001-8DB615CE423F} for task 'A' in state 3"}));
}

TEST_F(TaskManagerTest, TheStrategyAnswersNoChildPastTheLastPosition) {
    const auto parent = probe(u"P");
    parent->addTask(probe(u"A"));
    auto& strategy = taskManager().getDefaultExecutionStrategy();
    EXPECT_EQ(strategy.executeNextTask(0, *parent), TaskExecutionStrategy::NoNextTask);
    EXPECT_EQ(dispatcher->pendingCount(), 0u);
    EXPECT_FALSE(strategy.isTaskPending());
}

}  // namespace
