#include "Utils/Model/Tasks/WaitTask.h"

#include "Utils/Model/Base/WallClock.h"
#include "Utils/Model/Tasks/tests/TaskRunFixture.h"

#include <atomic>

using namespace std::chrono_literals;

namespace {

using Events = std::vector<std::string>;

class CountingWaitTask : public WaitTask {
public:
    using WaitTask::WaitTask;
    int elapsedCalls = 0;

protected:
    void waitTimeElapsed() override { ++elapsedCalls; }
};

class WaitTaskTest : public TaskRunFixture {
protected:
    // Starts the task: its start is a posted call, and the wait begins when it is handled.
    void start(const std::shared_ptr<Task>& task) {
        taskManager().execute(task);
        pumpUntil([&] { return task->isInProgress(); });
    }

    // Moves the clock on and waits until the recorder has heard `count` events in all.
    void advanceUntilHeard(std::chrono::milliseconds by, const TaskEventRecorder& recorder, std::size_t count) {
        clock->advance(by);
        pumpUntil([&] { return recorder.events.size() >= count; });
        EXPECT_EQ(recorder.events.size(), count);
    }

    // The wall clock of the progress figures follows the hand-moved clock.
    ScopedWallClock wallClock{[clock = clock] {
        return std::chrono::duration_cast<std::chrono::seconds>(clock->utcNow().time_since_epoch()).count();
    }};
};

TEST_F(WaitTaskTest, WaitsItsTimeThenSucceedsWithoutProgress) {
    const auto task = std::make_shared<CountingWaitTask>(2, 500, 0, 0);
    TaskEventRecorder recorder(task);
    start(task);
    pumpUntil([&] { return recorder.events.size() == 1; });

    clock->advance(2499ms);
    settle();
    dispatcher->processPending();
    EXPECT_TRUE(task->isInProgress()) << "not before 2500 ms";

    advanceUntilHeard(1ms, recorder, 2);
    EXPECT_EQ(recorder.events, (Events{"began", "completed SUCCEEDED"}));
    EXPECT_EQ(task->elapsedCalls, 1);
    EXPECT_EQ(manager().getPendingCount(), 0u);
}

TEST_F(WaitTaskTest, AnnouncesTheShareOfTheWaitAtEachInterval) {
    const auto task = std::make_shared<CountingWaitTask>(10, 0, 0, 2);
    TaskEventRecorder recorder(task);
    start(task);
    pumpUntil([&] { return recorder.events.size() == 1; });
    EXPECT_EQ(manager().getPendingCount(), 2u) << "the wait and the progress timer";

    for (std::size_t heard = 2; heard <= 5; ++heard) {
        advanceUntilHeard(2s, recorder, heard);
    }
    advanceUntilHeard(2s, recorder, 6);
    EXPECT_EQ(recorder.events,
              (Events{"began", "progress 20", "progress 40", "progress 60", "progress 80", "completed SUCCEEDED"}));
    EXPECT_EQ(task->getPercentComplete(), 80);
    pumpUntil([&] { return manager().getPendingCount() == 0 && manager().getDueCount() == 0; });
    EXPECT_EQ(recorder.events.size(), 6u) << "the progress timer stops with the task";
}

TEST_F(WaitTaskTest, IntervalNotShorterThanTheWaitGivesNoProgress) {
    const auto task = std::make_shared<CountingWaitTask>(0, 1500, 0, 2);
    TaskEventRecorder recorder(task);
    start(task);
    EXPECT_EQ(manager().getPendingCount(), 1u) << "only the wait";
    pumpUntil([&] { return recorder.events.size() == 1; });
    advanceUntilHeard(1500ms, recorder, 2);
    EXPECT_EQ(recorder.events, (Events{"began", "completed SUCCEEDED"}));
}

TEST_F(WaitTaskTest, CancelledWaitStaysCancelledWhenItsTimeComes) {
    const auto task = std::make_shared<CountingWaitTask>(1, 0, 0, 0);
    TaskEventRecorder recorder(task);
    start(task);
    task->cancel();
    pumpUntil([&] { return recorder.hasEnded(); });
    EXPECT_EQ(recorder.events, (Events{"began", "cancelled CANCELLED"}));

    clock->advance(1s);
    pumpUntil([&] { return manager().getPendingCount() == 0 && manager().getDueCount() == 0; });
    dispatcher->processPending();
    EXPECT_TRUE(task->wasCancelledByUser());
    EXPECT_EQ(recorder.events.size(), 2u);
}

TEST_F(WaitTaskTest, DestroyingAWaitingTaskRemovesItsTimers) {
    {
        const auto task = std::make_shared<CountingWaitTask>(10, 0, 0, 2);
        start(task);
        EXPECT_EQ(manager().getPendingCount(), 2u);
        task->cancel();
        pumpUntil([&] { return taskManager().getExecutingCount() == 0; });
    }
    EXPECT_EQ(manager().getPendingCount(), 0u);
}

}  // namespace
