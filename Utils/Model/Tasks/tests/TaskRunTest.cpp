#include "Utils/Model/Tasks/DefaultTaskExecutionStrategy.h"
#include "Utils/Model/Tasks/tests/TaskSpineTestSupport.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// How tasks run: their own work, their children one after another, failures, cancels and
// delays, each step a posted call on the dispatcher.

namespace {

using Work = ProbeTask::Work;
using Entries = std::vector<std::string>;

class TaskRunTest : public TaskSpineFixture {};

TEST_F(TaskRunTest, LeafTaskBeginsRunsAndCompletesWithEachAnnouncementHeardWhenItsCallRuns) {
    const auto task = probe(u"A");
    taskManager().execute(task);
    EXPECT_TRUE(task->isPending());
    EXPECT_TRUE(task->isExecuting());
    EXPECT_TRUE(journal.entries.empty());

    pumpOnce();  // the start: the task runs, its announcements are only posted
    EXPECT_TRUE(task->wasSuccessful());
    EXPECT_EQ(journal.entries, (Entries{"run A"}));

    pumpAll();
    EXPECT_EQ(journal.entries, (Entries{"run A", "began A", "completed A SUCCEEDED"}));
    EXPECT_FALSE(task->isExecuting());
    EXPECT_EQ(taskManager().getExecutingCount(), 0u);
    EXPECT_EQ(task->getListeners().size(), 1u);  // the journal only
}

TEST_F(TaskRunTest, ChildrenRunInOrderEachAfterTheNextStepOfItsParentAndTheParentsOwnWorkLast) {
    const auto parent = probe(u"P");
    const auto a = probe(u"A");
    const auto b = probe(u"B");
    parent->addTask(a);
    parent->addTask(b);
    taskManager().execute(parent);

    // B is not started until A's completion has reached the parent and the parent's
    // next step has been handled.
    while (!journal.has("completed A SUCCEEDED")) {
        pumpOnce();
    }
    EXPECT_TRUE(b->isPending());
    EXPECT_FALSE(b->isExecuting());
    pumpAll();

    EXPECT_EQ(journal.entries, (Entries{"began P", "run A", "began A", "completed A SUCCEEDED", "run B",
                                        "began B", "completed B SUCCEEDED", "run P", "completed P SUCCEEDED"}));
    EXPECT_EQ(parent->getCurrentIndex(), -1);
    EXPECT_EQ(taskManager().getExecutingCount(), 0u);
    EXPECT_EQ(parent->getChildTaskCount(), 2);
}

struct ChildEndCase {
    const char* name;
    Work firstChild;
    bool abortOnFail;
    Entries expected;
    int parentState;
};

class ChildEndTest : public TaskSpineFixture, public ::testing::WithParamInterface<ChildEndCase> {};

TEST_P(ChildEndTest, TheParentFollowsItsChildren) {
    const ChildEndCase& c = GetParam();
    const auto parent = probe(u"P");
    const auto a = probe(u"A", c.firstChild, c.abortOnFail);
    const auto b = probe(u"B");
    parent->addTask(a);
    parent->addTask(b);
    taskManager().execute(parent);
    pumpAll();

    EXPECT_EQ(journal.entries, c.expected);
    EXPECT_EQ(parent->getState(), c.parentState);
    EXPECT_EQ(taskManager().getExecutingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChildEndTest,
    ::testing::Values(
        ChildEndCase{"FailedChildFailsItsParent", Work::Fail, true,
                     {"began P", "run A", "began A", "completed A FAILED", "completed P FAILED"}, Task::FAILED},
        ChildEndCase{"FailedChildWithoutAbortOnFailIsPassedOver", Work::Fail, false,
                     {"began P", "run A", "began A", "completed A FAILED", "run B", "began B",
                      "completed B SUCCEEDED", "run P", "completed P SUCCEEDED"},
                     Task::SUCCEEDED},
        ChildEndCase{"CancelledChildCancelsItsParent", Work::CancelItself, true,
                     {"began P", "run A", "began A", "cancelled A CANCELLED", "cancelled P CANCELLED"},
                     Task::CANCELLED}),
    [](const ::testing::TestParamInfo<ChildEndCase>& info) { return std::string(info.param.name); });

// A parent that takes a failed child in its stride.
class TolerantTask : public ProbeTask {
public:
    using ProbeTask::ProbeTask;

protected:
    bool canTolerateFailedSubTask(const Task& /*child*/) const override { return true; }
};

TEST_F(TaskRunTest, AParentThatToleratesAFailedChildGoesOn) {
    const auto parent = std::make_shared<TolerantTask>(u"P", journal);
    journal.watch(parent);
    parent->addTask(probe(u"A", Work::Fail));
    parent->addTask(probe(u"B"));
    taskManager().execute(parent);
    pumpAll();
    EXPECT_TRUE(parent->wasSuccessful());
    EXPECT_TRUE(journal.has("run B"));
}

TEST_F(TaskRunTest, AChildAlreadyCompleteIsPassedOverWithoutRunningAgain) {
    const auto parent = probe(u"P");
    const auto a = probe(u"A");
    const auto b = probe(u"B", Work::Succeed, false);
    const auto c = probe(u"C");
    parent->appendTasks({a, b, c});
    b->complete(false);  // failed before its turn, never begun
    ASSERT_TRUE(b->didFail());

    taskManager().execute(parent);
    pumpAll();

    EXPECT_EQ(b->runs, 0);
    EXPECT_EQ(c->runs, 1);
    EXPECT_TRUE(parent->wasSuccessful());
    EXPECT_TRUE(b->getListeners().size() == 1u);  // the parent let go of it again
}

TEST_F(TaskRunTest, RemoveAfterExecutionEmptiesTheListBeforeTheParentsOwnWork) {
    const auto parent = probe(u"P", Work::KeepRunning);
    parent->setRemoveTaskAfterExec(true);
    parent->appendTasks({probe(u"A"), probe(u"B")});
    taskManager().execute(parent);
    pumpAll();

    EXPECT_EQ(parent->runs, 1);
    EXPECT_EQ(parent->getChildTaskCount(), 0);
    EXPECT_TRUE(journal.has("completed B SUCCEEDED"));
    parent->complete(true);
    pumpAll();
    EXPECT_EQ(taskManager().getExecutingCount(), 0u);
}

// A parent that stops after its last child and waits for somebody else to complete it.
class HoldingTask : public ProbeTask {
public:
    using ProbeTask::ProbeTask;

protected:
    bool onChildTaskCompleted(Task& /*child*/) override { return false; }
};

TEST_F(TaskRunTest, AParentWhoseHookDeclinesAfterTheLastChildStaysInProgressWithoutItsOwnWork) {
    const auto parent = std::make_shared<HoldingTask>(u"P", journal);
    journal.watch(parent);
    parent->addTask(probe(u"A"));
    taskManager().execute(parent);
    pumpAll();
    EXPECT_TRUE(parent->isInProgress());
    EXPECT_EQ(parent->runs, 0);
    parent->complete(true);
    pumpAll();
    EXPECT_EQ(journal.entries.back(), "completed P SUCCEEDED");
}

TEST_F(TaskRunTest, AbortingAParentAbortsItsRunningChildAndFailsIt) {
    const auto parent = probe(u"P");
    const auto a = probe(u"A", Work::KeepRunning);
    const auto b = probe(u"B");
    parent->appendTasks({a, b});
    taskManager().execute(parent);
    pumpAll();
    ASSERT_TRUE(a->isInProgress());

    parent->abortTask();
    pumpAll();
    EXPECT_TRUE(a->didFail());
    EXPECT_TRUE(parent->didFail());
    EXPECT_TRUE(b->isPending());
    EXPECT_EQ(parent->getCurrentIndex(), -1);
    EXPECT_FALSE(a->hasListener(*parent));
    // The parent no longer listened: A's failure did not reach it as a child's end.
    EXPECT_EQ(journal.entries.back(), "completed P FAILED");
    EXPECT_EQ(taskManager().getExecutingCount(), 0u);
}

TEST_F(TaskRunTest, CancellingAParentCancelsItsRunningChild) {
    const auto parent = probe(u"P");
    const auto a = probe(u"A", Work::KeepRunning);
    parent->addTask(a);
    taskManager().execute(parent);
    pumpAll();

    parent->cancel();
    pumpAll();
    EXPECT_TRUE(a->wasCancelledByUser());
    EXPECT_TRUE(parent->wasCancelledByUser());
    EXPECT_EQ(parent->runs, 0);
    EXPECT_EQ(taskManager().getExecutingCount(), 0u);
}

TEST_F(TaskRunTest, StateChangesFollowTheTable) {
    AssertionCapture assertions;
    const auto pendingFailed = std::make_shared<Task>();
    pendingFailed->complete(false);
    EXPECT_TRUE(pendingFailed->didFail());

    const auto pendingSucceeded = std::make_shared<Task>();
    pendingSucceeded->complete(true);  // never begun: it cannot have succeeded
    EXPECT_TRUE(pendingSucceeded->didFail());
    EXPECT_EQ(assertions.count(), 1u);

    const auto aborted = std::make_shared<Task>();
    aborted->abortTask();
    EXPECT_TRUE(aborted->didFail());

    const auto cancelled = std::make_shared<Task>();
    cancelled->cancel();
    cancelled->complete(true);  // complete states ignore complete and cancel
    cancelled->cancel();
    EXPECT_TRUE(cancelled->wasCancelledByUser());

    const auto restarted = std::make_shared<Task>();
    restarted->abortTask();
    taskManager().execute(restarted);  // the start is dropped: not pending
    pumpAll();
    EXPECT_TRUE(restarted->didFail());
    EXPECT_EQ(assertions.count(), 1u);
}

// --- Delays, on the hand-moved clock

TEST_F(TaskRunTest, ADelayedChildStartsWhenItsTimerExpiresAndThenTheParentGoesOn) {
    const auto parent = probe(u"P");
    const auto a = probe(u"A");
    const auto b = probe(u"B");
    parent->addTask(a, 0);
    parent->addTask(b, 2000);
    taskManager().execute(parent);
    pumpAll();

    auto& strategy = static_cast<DefaultTaskExecutionStrategy&>(taskManager().getDefaultExecutionStrategy());
    EXPECT_TRUE(a->wasSuccessful());
    EXPECT_TRUE(b->isPending());
    EXPECT_EQ(parent->getCurrentIndex(), 1);  // already points at the waiting child
    EXPECT_EQ(strategy.getPendingCount(), 1u);
    EXPECT_EQ(manager().getPendingCount(), 1u);

    advanceAndPump(std::chrono::milliseconds(2000), 1);
    EXPECT_TRUE(b->wasSuccessful());
    EXPECT_TRUE(parent->wasSuccessful());
    EXPECT_EQ(strategy.getPendingCount(), 0u);
    EXPECT_FALSE(parent->hasListener(strategy));
    EXPECT_EQ(journal.entries.back(), "completed P SUCCEEDED");
}

TEST_F(TaskRunTest, ChildrenWithDelaysRunInListOrderAsTheClockMoves) {
    const auto parent = probe(u"P");
    parent->addTask(probe(u"A"), 100);
    parent->addTask(probe(u"B"), 0);
    parent->addTask(probe(u"C"), 300);
    taskManager().execute(parent);
    pumpAll();
    EXPECT_FALSE(journal.has("run A"));

    advanceAndPump(std::chrono::milliseconds(100), 1);
    EXPECT_TRUE(journal.has("run B"));
    EXPECT_FALSE(journal.has("run C"));
    advanceAndPump(std::chrono::milliseconds(300), 1);
    EXPECT_EQ(journal.entries,
              (Entries{"began P", "run A", "began A", "completed A SUCCEEDED", "run B", "began B",
                       "completed B SUCCEEDED", "run C", "began C", "completed C SUCCEEDED", "run P",
                       "completed P SUCCEEDED"}));
}

TEST_F(TaskRunTest, CancellingAParentWhileItsChildWaitsRemovesTheTimerAndTheChildNeverStarts) {
    const auto parent = probe(u"P");
    const auto a = probe(u"A");
    const auto b = probe(u"B");
    parent->addTask(a);
    parent->addTask(b, 2000);
    taskManager().execute(parent);
    pumpAll();

    parent->cancel();
    pumpAll();
    auto& strategy = static_cast<DefaultTaskExecutionStrategy&>(taskManager().getDefaultExecutionStrategy());
    EXPECT_EQ(strategy.getPendingCount(), 0u);
    EXPECT_EQ(manager().getPendingCount(), 0u);
    EXPECT_TRUE(b->isPending());
    EXPECT_TRUE(parent->wasCancelledByUser());
    EXPECT_EQ(parent.use_count(), 1);  // nobody else keeps the parent
}

TEST_F(TaskRunTest, TheTaskManagerGoingWhileAChildWaitsCancelsTheTimerAndLetsGoOfTheParent) {
    const auto parent = probe(u"P");
    const auto b = probe(u"B");
    parent->addTask(b, 500);
    taskManager().execute(parent);
    pumpAll();
    ASSERT_EQ(manager().getPendingCount(), 1u);

    AssertionCapture assertions;
    TaskManager::shutDown();
    EXPECT_EQ(assertions.count(), 1u);  // the parent was still running
    EXPECT_EQ(manager().getPendingCount(), 0u);
    EXPECT_EQ(parent->getListeners().size(), 1u);  // only the journal
    EXPECT_EQ(parent.use_count(), 1);
    EXPECT_TRUE(b->isPending());
}

TEST_F(TaskRunTest, ATimerDeliveredBeforeItsParentsCancellationDoesNotStartTheChild) {
    const auto parent = probe(u"P");
    const auto b = probe(u"B");
    parent->addTask(b, 500);
    taskManager().execute(parent);
    pumpAll();

    // The timer's delivery is queued first, the parent's cancellation after it.
    advanceUntilDue(std::chrono::milliseconds(500), 1);
    parent->cancel();
    pumpAll();

    EXPECT_TRUE(b->isPending());
    EXPECT_EQ(b->runs, 0);
    EXPECT_FALSE(b->isExecuting());
    EXPECT_EQ(taskManager().getExecutingCount(), 0u);
    EXPECT_TRUE(parent->wasCancelledByUser());
}

TEST_F(TaskRunTest, AChildWhoseParentEndedBeforeItsStartIsNeverStartedAndNotKept) {
    const auto parent = probe(u"P");
    const auto a = probe(u"A");
    parent->addTask(a);
    taskManager().execute(parent);
    pumpOnce();  // the parent begins and posts A's start
    ASSERT_TRUE(a->isExecuting());

    parent->cancel();
    pumpAll();
    EXPECT_EQ(a->runs, 0);
    EXPECT_TRUE(a->isPending());
    EXPECT_EQ(taskManager().getExecutingCount(), 0u);
}

}  // namespace
