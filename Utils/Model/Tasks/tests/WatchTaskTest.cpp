#include "Utils/Model/Tasks/WatchTask.h"

#include "Utils/Model/Tasks/tests/TaskRunFixture.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <functional>

namespace {

// A task whose own work leaves it in progress until the test ends it.
class ManualTask : public Task {
protected:
    void executeMyself() override {}
};

class WatchTaskTest : public TaskRunFixture {
protected:
    void run(const std::shared_ptr<Task>& task) {
        taskManager().execute(task);
        pumpUntil([&] { return !task->isPending(); });
    }
    void pumpUntilEnded(const std::shared_ptr<Task>& task) {
        pumpUntil([&] { return task->isComplete() && !task->isExecuting(); });
    }
};

struct WatchedEnd {
    const char* name;
    std::function<void(Task&)> end;
    int watchState;
};

const std::vector<WatchedEnd> watchedEnds = {
    {"succeeds", [](Task& task) { task.complete(true); }, Task::SUCCEEDED},
    {"fails", [](Task& task) { task.complete(false); }, Task::FAILED},
    {"is cancelled", [](Task& task) { task.cancel(); }, Task::FAILED},
};

TEST_F(WatchTaskTest, RunningWatchEndsWhenTheWatchedTaskEndsAndSucceedsOnlyWithIt) {
    for (const WatchedEnd& testCase : watchedEnds) {
        SCOPED_TRACE(testCase.name);
        const auto watched = std::make_shared<ManualTask>();
        const auto watch = std::make_shared<WatchTask>(watched, false);
        run(watched);
        run(watch);
        EXPECT_TRUE(watch->isInProgress()) << "its own work waits for the watched task";

        testCase.end(*watched);
        pumpUntilEnded(watch);
        EXPECT_EQ(watch->getState(), testCase.watchState);
        EXPECT_FALSE(watched->hasListener(*watch));
    }
}

TEST_F(WatchTaskTest, WatchedTaskEndingFirstDecidesThePendingWatchWhenItRuns) {
    for (const WatchedEnd& testCase : watchedEnds) {
        SCOPED_TRACE(testCase.name);
        const auto watched = std::make_shared<ManualTask>();
        const auto watch = std::make_shared<WatchTask>(watched, false);
        run(watched);
        testCase.end(*watched);
        pumpUntilEnded(watched);
        EXPECT_TRUE(watch->isPending());

        run(watch);
        pumpUntilEnded(watch);
        EXPECT_EQ(watch->getState(), testCase.watchState);
    }
}

TEST_F(WatchTaskTest, WatchWithChildrenWaitsForThemAndThenForTheWatchedTask) {
    const auto watched = std::make_shared<ManualTask>();
    const auto watch = std::make_shared<WatchTask>(watched, false);
    const auto step = std::make_shared<Task>();
    watch->addTask(step);
    run(watched);
    run(watch);
    pumpUntil([&] { return step->wasSuccessful(); });
    dispatcher->processPending();
    EXPECT_TRUE(watch->isInProgress()) << "a child's end is not the watched task's";

    watched->complete(true);
    pumpUntilEnded(watch);
    EXPECT_TRUE(watch->wasSuccessful());
}

TEST_F(WatchTaskTest, WatchThatExecutesTheWatchedTaskStartsItAndEndsWithIt) {
    const auto watched = std::make_shared<Task>();  // its own work succeeds at once
    const auto watch = std::make_shared<WatchTask>(watched, true);
    taskManager().executeSync(watch, 10);
    pumpUntilEnded(watch);
    EXPECT_TRUE(watched->wasSuccessful());
    EXPECT_TRUE(watch->wasSuccessful());
}

TEST_F(WatchTaskTest, WatchedTaskThatEndedAlreadyIsNotStartedAgain) {
    const auto watched = std::make_shared<ManualTask>();
    const auto watch = std::make_shared<WatchTask>(watched, true);
    run(watched);
    watched->complete(false);
    pumpUntilEnded(watched);

    run(watch);
    pumpUntilEnded(watch);
    EXPECT_TRUE(watch->didFail()) << "the recorded result decides instead of a start that never comes";
}

TEST_F(WatchTaskTest, CancellingTheWatchCancelsTheWatchedTask) {
    const auto watched = std::make_shared<ManualTask>();
    const auto watch = std::make_shared<WatchTask>(watched, false);
    run(watched);
    run(watch);
    watch->cancel();
    EXPECT_TRUE(watched->wasCancelledByUser());
    EXPECT_TRUE(watch->wasCancelledByUser());
    pumpUntilEnded(watch);
    pumpUntilEnded(watched);
    EXPECT_TRUE(watch->wasCancelledByUser()) << "the watched task's cancellation arrives after the watch ended";
}

TEST_F(WatchTaskTest, WatchSharesTheWatchedTaskAndLetsGoCleanlyWhenDestroyedFirst) {
    AssertionCapture asserts;
    std::weak_ptr<Task> watchedAlive;
    {
        auto watched = std::make_shared<ManualTask>();
        watchedAlive = watched;
        auto watch = std::make_shared<WatchTask>(std::move(watched), false);
        EXPECT_FALSE(watchedAlive.expired()) << "the watch keeps the task it listens to";
        EXPECT_EQ(watch->getWatchedTask().get(), watchedAlive.lock().get());
    }
    EXPECT_TRUE(watchedAlive.expired());
    EXPECT_EQ(asserts.reports(), std::vector<std::string>{}) << "the watch left the listeners before the task went";
}

}  // namespace
