#include "Utils/Model/CoreUtils/Threads/WorkerThreadWaiter.h"

#include "Platform/Dispatch/Event.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/CoreUtils/VLogger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

struct Work {
    orv::dispatch::Event release{orv::dispatch::Event::ResetMode::Manual};
    std::atomic<bool> done{false};
};

std::uint32_t finishAtOnce(void* data) {
    static_cast<Work*>(data)->done = true;
    return 0;
}

std::uint32_t finishWhenReleased(void* data) {
    auto* work = static_cast<Work*>(data);
    work->release.wait();
    work->done = true;
    return 7;
}

}  // namespace

TEST(WorkerThreadWaiterTest, WaitForAllJoinsEveryThreadAndEmptiesTheList) {
    WorkerThreadWaiter& waiter = WorkerThreadWaiter::getReference();
    Work first, second, running;
    waiter.addWorkerThread(finishAtOnce, &first);
    waiter.addWorkerThread(finishAtOnce, &second);
    waiter.addWorkerThread(finishWhenReleased, &running);
    EXPECT_EQ(waiter.getThreadCount(), 3u);
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        running.release.set();
    });
    waiter.waitForAllThreadsToExit();
    EXPECT_TRUE(first.done && second.done);
    EXPECT_TRUE(running.done) << "returned before the running thread ended";
    EXPECT_EQ(waiter.getThreadCount(), 0u);
    releaser.join();
}

TEST(WorkerThreadWaiterTest, WaitForOneThreadLogsAndJoinsEvenWhenNotListed) {
    ScopedLogCapture log(VLogger::getLogger(u"DBStorage"));
    WorkerThreadWaiter& waiter = WorkerThreadWaiter::getReference();
    Work work;
    const auto thread = waiter.addWorkerThread(finishWhenReleased, &work);
    EXPECT_GT(thread->getThreadId(), 0);
    work.release.set();
    waiter.waitForThreadToExit(thread);
    EXPECT_TRUE(work.done);
    EXPECT_EQ(waiter.getThreadCount(), 0u);
    waiter.waitForThreadToExit(thread);  // no longer listed: logs and joins all the same
    waiter.waitForThreadToExit(nullptr);

    const auto lines = log.getLines();
    ASSERT_EQ(lines.size(), 2u);
    const InternationalString expected =
        InternationalString::fromUtf8("Shutting down thread " + std::to_string(thread->getThreadId()));
    EXPECT_EQ(lines[0].message, expected);
    EXPECT_EQ(lines[0].level, VLogger::Off);
    EXPECT_EQ(lines[0].function, InternationalString(u"WorkerThreadWaiter::waitForThreadToExit"));
}

namespace {

struct SelfJoin {
    orv::dispatch::Event ready{orv::dispatch::Event::ResetMode::Manual};
    std::shared_ptr<WorkerThread> self;
};

std::uint32_t joinSelf(void* data) {
    auto* selfJoin = static_cast<SelfJoin*>(data);
    selfJoin->ready.wait();
    WorkerThreadWaiter::getReference().waitForThreadToExit(selfJoin->self);
    return 0;
}

}  // namespace

TEST(WorkerThreadWaiterTest, ThreadJoiningItselfIsReportedNotHung) {
    ScopedLogCapture asserts(getAssertionLogger());
    SelfJoin selfJoin;
    selfJoin.self = WorkerThreadWaiter::getReference().addWorkerThread(joinSelf, &selfJoin);
    selfJoin.ready.set();
    auto thread = selfJoin.self;
    while (asserts.getLines().empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    thread->join();
    selfJoin.self.reset();
    EXPECT_EQ(asserts.getLines()[0].function, InternationalString(u"WorkerThreadWaiter::waitForThreadToExit"));
}

TEST(WorkerThreadWaiterTest, ThreadsStartedFromManyThreadsAreAllJoined) {
    WorkerThreadWaiter& waiter = WorkerThreadWaiter::getReference();
    std::vector<Work> work(40);
    std::vector<std::thread> starters;
    for (int s = 0; s < 4; ++s) {
        starters.emplace_back([&, s] {
            for (int i = 0; i < 10; ++i) {
                waiter.addWorkerThread(finishAtOnce, &work[s * 10 + i]);
            }
        });
    }
    for (auto& starter : starters) {
        starter.join();
    }
    waiter.waitForAllThreadsToExit();
    for (const auto& w : work) {
        EXPECT_TRUE(w.done);
    }
}
