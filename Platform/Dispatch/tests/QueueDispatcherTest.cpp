#include "Platform/Dispatch/Event.h"
#include "Platform/Dispatch/ProcessExit.h"
#include "Platform/Dispatch/QueueDispatcher.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <ctime>
#include <chrono>
#include <thread>
#include <vector>

using namespace orv::dispatch;

namespace {

std::vector<Waitable*> waitList(std::initializer_list<Waitable*> items) { return items; }

}  // namespace

TEST(QueueDispatcherTest, PostsFromManyThreadsRunInOrderOnTheDispatchThread) {
    auto dispatcher = QueueDispatcher::createForCurrentThread();
    std::vector<int> seen;  // touched on the dispatch thread only
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                dispatcher->post([&seen, t, i] { seen.push_back(t * 1000 + i); });
            }
        });
    }
    for (auto& poster : posters) {
        poster.join();
    }
    EXPECT_EQ(dispatcher->processPending(), 2000u);
    std::array<int, 4> last{-1, -1, -1, -1};
    for (int value : seen) {
        ASSERT_GT(value % 1000, last[value / 1000]) << "posts of one thread ran out of order";
        last[value / 1000] = value % 1000;
    }
}

TEST(QueueDispatcherTest, OnlyTheBoundThreadIsTheDispatchThread) {
    QueueDispatcher dispatcher;
    int ran = 0;
    dispatcher.post([&] { ++ran; });
    EXPECT_FALSE(dispatcher.isDispatchThread());
    EXPECT_EQ(dispatcher.processPending(), 0u);  // nobody is bound yet: the work waits

    std::thread([&] {
        dispatcher.bindToCurrentThread();
        EXPECT_TRUE(dispatcher.isDispatchThread());
    }).join();
    EXPECT_FALSE(dispatcher.isDispatchThread());
    EXPECT_EQ(dispatcher.processPending(), 0u);
    EXPECT_EQ(ran, 0);

    dispatcher.bindToCurrentThread();
    EXPECT_EQ(dispatcher.processPending(), 1u);
    EXPECT_EQ(ran, 1);
}

TEST(QueueDispatcherTest, ProcessPendingRunsOnlyWhatWasWaitingAndSurvivesAThrowingTask) {
    auto dispatcher = QueueDispatcher::createForCurrentThread();
    int reposts = 0;
    std::function<void()> again = [&] {
        ++reposts;
        dispatcher->post(again);
    };
    dispatcher->post(again);
    EXPECT_EQ(dispatcher->processPending(), 1u);
    EXPECT_EQ(reposts, 1);
    EXPECT_EQ(dispatcher->pendingCount(), 1u);
    dispatcher->shutDown();

    auto second = QueueDispatcher::createForCurrentThread();
    std::vector<int> order;
    second->post([] { throw std::runtime_error("task failed"); });
    second->post([&] { order.push_back(2); });
    EXPECT_THROW(second->processPending(), std::runtime_error);
    EXPECT_EQ(second->processPending(), 1u);
    EXPECT_EQ(order, std::vector<int>{2});
}

TEST(QueueDispatcherTest, ShutDownDropsQueuedWorkAndRefusesMore) {
    auto dispatcher = QueueDispatcher::createForCurrentThread();
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    dispatcher->post([held] {});
    held.reset();
    dispatcher->shutDown();
    EXPECT_TRUE(watch.expired()) << "a dropped task must free what it holds";
    EXPECT_FALSE(dispatcher->post([] {}));
    EXPECT_EQ(dispatcher->processPending(), 0u);
}

TEST(QueueDispatcherTest, WaitWithPumpingRunsPostedWorkUntilAnObjectIsSignalled) {
    auto dispatcher = QueueDispatcher::createForCurrentThread();
    Event first, second;
    bool ranOnDispatchThread = false;
    std::thread worker([&] {
        // The event is set from a task that must run on the waiting thread itself.
        dispatcher->post([&] {
            ranOnDispatchThread = dispatcher->isDispatchThread();
            second.set();
        });
    });
    const auto objects = waitList({&first, &second});
    EXPECT_EQ(dispatcher->waitForAnyWithPumping(objects, 5000), 1);
    worker.join();
    EXPECT_TRUE(ranOnDispatchThread);
    EXPECT_FALSE(second.isSet()) << "an auto-reset event is consumed by the wait";
}

TEST(QueueDispatcherTest, WaitWithPumpingTimesOut) {
    auto dispatcher = QueueDispatcher::createForCurrentThread();
    Event signalled(Event::ResetMode::Manual, true);
    const auto objects = waitList({&signalled});
    EXPECT_EQ(dispatcher->waitForAnyWithPumping(objects, 0), WaitTimeout) << "a time-out of 0 does not wait";

    Event never;
    const auto quiet = waitList({&never});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(dispatcher->waitForAnyWithPumping(quiet, 60), WaitTimeout);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
}

// Once posted work has run, a pumping wait must sleep: a wake-up left set after the queue
// drained made every wait spin through poll at full CPU.
TEST(QueueDispatcherTest, AWaitAfterPostedWorkHasRunSleepsInsteadOfSpinning) {
    auto dispatcher = QueueDispatcher::createForCurrentThread();
    int ran = 0;
    for (int i = 0; i < 3; ++i) {
        dispatcher->post([&ran] { ++ran; });
    }
    EXPECT_EQ(dispatcher->processPending(), 3U);
    EXPECT_EQ(ran, 3);

    Event never;
    const auto quiet = waitList({&never});
    timespec cpuBefore{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuBefore);
    EXPECT_EQ(dispatcher->waitForAnyWithPumping(quiet, 200), WaitTimeout);
    timespec cpuAfter{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuAfter);
    const double cpuMs = (cpuAfter.tv_sec - cpuBefore.tv_sec) * 1e3 + (cpuAfter.tv_nsec - cpuBefore.tv_nsec) / 1e6;
    EXPECT_LT(cpuMs, 50.0) << "the wait spun instead of sleeping";

    // Work posted after that still wakes the wait at once.
    std::thread poster([&] { dispatcher->post([&ran] { ++ran; }); });
    poster.join();
    EXPECT_EQ(dispatcher->waitForAnyWithPumping(quiet, 50), WaitTimeout);
    EXPECT_EQ(ran, 4);
}

TEST(QueueDispatcherTest, QuitEndsWaitsAndTheLoop) {
    auto dispatcher = QueueDispatcher::createForCurrentThread();
    Event never;
    const auto quiet = waitList({&never});
    dispatcher->post([&] { dispatcher->requestQuit(3); });
    EXPECT_EQ(dispatcher->waitForAnyWithPumping(quiet, InfiniteTimeout), WaitTimeout);
    EXPECT_TRUE(dispatcher->isQuitRequested());
    EXPECT_EQ(dispatcher->run(), 3);
    EXPECT_FALSE(dispatcher->isQuitRequested());

    std::thread([&] { EXPECT_EQ(dispatcher->run(), -1); }).join();
}

TEST(QueueDispatcherTest, WaitsOnAnotherThreadDoNotPump) {
    auto dispatcher = QueueDispatcher::createForCurrentThread();
    bool ran = false;
    dispatcher->post([&] { ran = true; });
    Event never;
    const auto quiet = waitList({&never});
    std::thread([&] { EXPECT_EQ(dispatcher->waitForAnyWithPumping(quiet, 20), WaitTimeout); }).join();
    EXPECT_FALSE(ran);
}

TEST(WaitableTest, AutoResetEventReleasesOneWaiterManualResetStaysSet) {
    Event automatic;
    automatic.set();
    automatic.set();
    EXPECT_TRUE(automatic.wait(0));
    EXPECT_FALSE(automatic.wait(0));

    Event manual(Event::ResetMode::Manual);
    manual.set();
    EXPECT_TRUE(manual.wait(0));
    EXPECT_TRUE(manual.wait(0));
    manual.reset();
    EXPECT_FALSE(manual.isSet());
}

TEST(WaitableTest, ProcessExitIsSignalledWhenTheChildEnds) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::usleep(50 * 1000);
        ::_exit(0);
    }
    ProcessExit exit(child);
    Event never;
    const auto objects = waitList({&never, &exit});
    EXPECT_EQ(waitForAny(objects, 5000), 1);
    EXPECT_TRUE(exit.hasExited());
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
}

TEST(WaitableTest, NullObjectFailsTheWait) {
    const auto objects = waitList({nullptr});
    EXPECT_EQ(waitForAny(objects, 10), WaitFailed);
}

TEST(DispatcherTest, InstalledDispatcherIsTheProcessOne) {
    EXPECT_EQ(Dispatcher::current(), nullptr);
    auto dispatcher = QueueDispatcher::createForCurrentThread();
    Dispatcher::install(dispatcher);
    EXPECT_EQ(Dispatcher::current(), dispatcher);
    Dispatcher::install(nullptr);
    EXPECT_EQ(Dispatcher::current(), nullptr);
}
