#include "Utils/Model/CoreUtils/Timers/tests/TimerTestSupport.h"

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/Base/TimeZoneProvider.h"
#include "Utils/Model/Base/TimeType.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <atomic>
#include <future>

using namespace std::chrono_literals;

namespace {

std::vector<InternationalString> messagesOf(const ScopedLogCapture& capture) { return capture.getMessages(); }

bool contains(const std::vector<InternationalString>& messages, const char16_t* text) {
    return std::find(messages.begin(), messages.end(), InternationalString(text)) != messages.end();
}

}  // namespace

TEST_F(TimerManagerFixture, IdsCountUpAndTimersRunInExpiryOrderThenOrderAdded) {
    RecordingListener listener;
    int data = 0;
    const int first = manager().addRelativeTimer(listener, 100, &data);
    const int second = manager().addRelativeTimer(listener, 100, nullptr);
    const int earlier = manager().addRelativeTimer(listener, 50, nullptr);
    EXPECT_EQ((std::vector<int>{first, second, earlier}), (std::vector<int>{1, 2, 3}));

    advanceUntilDue(99ms, 1);
    pumpUntil([&] { return listener.ids().size() == 1; });
    EXPECT_EQ(listener.ids(), std::vector<int>{earlier});

    advanceUntilDue(1ms, 2);
    pumpUntil([&] { return listener.ids().size() == 3; });
    EXPECT_EQ(listener.ids(), (std::vector<int>{earlier, first, second}));
    EXPECT_EQ(listener.userData()[1], &data);
    for (const auto thread : listener.threads()) {
        EXPECT_EQ(thread, std::this_thread::get_id()) << "call-backs run on the dispatch thread";
    }
    EXPECT_EQ(manager().getPendingCount(), 0u);
}

TEST_F(TimerManagerFixture, FirstUseOnAWorkerStillDeliversOnTheDispatchThread) {
    RecordingListener listener;
    std::thread([&] { manager().addRelativeTimer(listener, 10, nullptr); }).join();
    advanceUntilDue(10ms, 1);
    pumpUntil([&] { return listener.ids().size() == 1; });
    EXPECT_EQ(listener.threads()[0], std::this_thread::get_id());
}

TEST_F(TimerManagerFixture, WrappedIdsSkipThoseStillInUse) {
    RecordingListener listener;
    const int one = manager().addRelativeTimer(listener, 1000, nullptr);
    const int two = manager().addRelativeTimer(listener, 1000, nullptr);
    manager().removeTimer(two);
    TimerManagerTestAccess::setNextTimerId(INT_MAX);
    EXPECT_EQ(manager().addRelativeTimer(listener, 1000, nullptr), INT_MAX);
    const int wrapped = manager().addRelativeTimer(listener, 1000, nullptr);
    EXPECT_EQ(one, 1);
    EXPECT_EQ(wrapped, 2) << "id 1 is still pending and must not be handed out again";
}

TEST_F(TimerManagerFixture, DelayBelowOneMillisecondIsReportedAndDueAtOnce) {
    ScopedLogCapture asserts(getAssertionLogger());
    RecordingListener listener;
    manager().addRelativeTimer(listener, 0, nullptr);
    manager().addRelativeTimer(listener, boost::posix_time::microseconds(0), nullptr);
    pumpUntil([&] { return listener.ids().size() == 2; });
    const auto lines = asserts.getLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].message, InternationalString(u"Assertion Failed [milliseconds > 0]"));
    EXPECT_EQ(lines[0].function, InternationalString(u"TimerManager::addRelativeTimer"));
    EXPECT_EQ(lines[1].function, InternationalString(u"TimerManager::addRelativeTimer"));
}

TEST_F(TimerManagerFixture, CallBackMayRemoveItsOwnIdAndAddANewTimer) {
    RecordingListener listener;
    int repeats = 0;
    listener.onExpired = [&](int id) {
        manager().removeTimer(id);  // no longer listed: no effect
        if (++repeats < 3) {
            manager().addRelativeTimer(listener, 10, nullptr);
        }
    };
    manager().addRelativeTimer(listener, 10, nullptr);
    for (int i = 1; i <= 3; ++i) {
        advanceUntilDue(10ms, 1);
        pumpUntil([&] { return repeats == i; });
    }
    EXPECT_EQ(listener.ids(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(manager().getPendingCount(), 0u);
}

TEST_F(TimerManagerFixture, TimerRemovedWhileDueIsNotDelivered) {
    RecordingListener listener;
    const int id = manager().addRelativeTimer(listener, 10, nullptr);
    const int other = manager().addRelativeTimer(listener, 10, nullptr);
    advanceUntilDue(10ms, 2);
    manager().removeMultipleTimers({id, 0, 12345});
    dispatcher->processPending();
    EXPECT_EQ(listener.ids(), std::vector<int>{other});
    EXPECT_EQ(manager().getDueCount(), 0u);
}

TEST_F(TimerManagerFixture, ClockStepKeepsRelativeDelaysAndOrderAndFiresPassedExactTimers) {
    ScopedLogCapture timerLog(VLogger::getLogger(u"Timer"), VLogger::Trace);
    RecordingListener listener;
    const int relativeA = manager().addRelativeTimer(listener, 10'000, nullptr);
    const int exactSoon = manager().addExactTimer(listener, boost::posix_time::time_from_string("2024-01-01 12:30:00"), nullptr);
    const int relativeB = manager().addRelativeTimer(listener, 20'000, nullptr);
    const int exactLater = manager().addExactTimer(listener, boost::posix_time::time_from_string("2024-01-01 15:00:00"), nullptr);

    // The clock is set one hour ahead: the exact timer at 12:30 has passed, the one at 15:00
    // has not, and the relative ones keep their full delays.
    clock->setSystemTime(utcAt(2024, 1, 1, 13));
    EXPECT_TRUE(contains(messagesOf(timerLog), u"PC time changed"));
    pumpUntil([&] { return listener.ids().size() == 1; });
    EXPECT_EQ(listener.ids(), std::vector<int>{exactSoon});

    clock->advance(9'999'999us);
    settle();
    dispatcher->processPending();
    EXPECT_EQ(listener.ids().size(), 1u) << "a relative timer must not fire early";
    advanceUntilDue(1us, 1);
    pumpUntil([&] { return listener.ids().size() == 2; });
    advanceUntilDue(10s, 1);
    pumpUntil([&] { return listener.ids().size() == 3; });
    EXPECT_EQ(listener.ids(), (std::vector<int>{exactSoon, relativeA, relativeB}));

    // Setting the clock back delays the remaining exact timer, not the relative ones.
    const int relativeC = manager().addRelativeTimer(listener, 1000, nullptr);
    clock->setSystemTime(utcAt(2024, 1, 1, 14, 59, 58));
    advanceUntilDue(1s, 1);
    pumpUntil([&] { return listener.ids().size() == 4; });
    EXPECT_EQ(listener.ids().back(), relativeC);
    advanceUntilDue(1s, 1);
    pumpUntil([&] { return listener.ids().size() == 5; });
    EXPECT_EQ(listener.ids().back(), exactLater);
}

TEST_F(TimerManagerFixture, ExactTimeStampIsTakenAsLocalStandardTime) {
    // Ten hours east of Greenwich, no daylight saving: midnight of 1 March 2024 there is
    // 14:00 UTC on 29 February.
    ScopedTimeZoneProvider zone(FixedTimeZoneProvider::fromPosixRule("AEST-10"));
    clock->setSystemTime(utcAt(2024, 2, 29, 13, 59, 59));
    RecordingListener listener;
    const std::int64_t midnight = std::chrono::duration_cast<std::chrono::seconds>(
                                      utcAt(2024, 3, 1).time_since_epoch()).count();
    manager().addExactTimer(listener, TimeType(midnight, 0), nullptr);
    settle();
    EXPECT_EQ(manager().getDueCount(), 0u);
    advanceUntilDue(1s, 1);
    pumpUntil([&] { return listener.ids().size() == 1; });

    manager().addExactTimer(listener, TimeType(), nullptr);  // empty: 1970, due at once
    pumpUntil([&] { return listener.ids().size() == 2; });
}

TEST_F(TimerManagerFixture, DestroyedListenerLeavesNoTimerBehind) {
    RecordingListener survivor;
    manager().addRelativeTimer(survivor, 50, nullptr);
    {
        RecordingListener doomed;
        manager().addRelativeTimer(doomed, 10, nullptr);
        manager().addRelativeTimer(doomed, 100, nullptr);
        manager().addRelativeTimer(doomed, 200, nullptr);
        manager().addExactTimer(doomed, boost::posix_time::time_from_string("2030-01-01 00:00:00"), nullptr);
        advanceUntilDue(10ms, 1);
        EXPECT_EQ(manager().getPendingCount(), 4u);
    }
    EXPECT_EQ(manager().getPendingCount(), 1u);
    EXPECT_EQ(manager().getDueCount(), 0u);
    dispatcher->processPending();  // the posted message finds nothing
    advanceUntilDue(40ms, 1);
    pumpUntil([&] { return survivor.ids().size() == 1; });
}

TEST_F(TimerManagerFixture, DestroyingTheManagerDeliversNothing) {
    RecordingListener listener;
    manager().addRelativeTimer(listener, 10, nullptr);
    manager().addRelativeTimer(listener, 20, nullptr);
    advanceUntilDue(10ms, 1);
    TimerManagerTestAccess::destroyManager();
    EXPECT_FALSE(TimerManager::hasInstance());
    dispatcher->processPending();
    EXPECT_TRUE(listener.ids().empty());
}

TEST_F(TimerManagerFixture, ThrowingCallBackIsLoggedAndDeliveryGoesOn) {
    ScopedLogCapture timerLog(VLogger::getLogger(u"Timer"), VLogger::Trace);
    RecordingListener listener;
    listener.onExpired = [](int id) {
        if (id == 1) {
            throw std::runtime_error("call-back failed");
        }
    };
    manager().addRelativeTimer(listener, 10, nullptr);
    manager().addRelativeTimer(listener, 10, nullptr);
    advanceUntilDue(10ms, 2);
    pumpUntil([&] { return listener.ids().size() == 2; });
    EXPECT_TRUE(contains(messagesOf(timerLog), u"Failed to catch exception: timer 1"));
}

namespace {

class SelfStoppingListener : public RecordingListener {
public:
    void stop() { stopTimers(); }
};

}  // namespace

TEST_F(TimerManagerFixture, DeadListenerGetsNoTimer) {
    ScopedLogCapture timerLog(VLogger::getLogger(u"Timer"), VLogger::Trace);
    SelfStoppingListener listener;
    manager().addRelativeTimer(listener, 10, nullptr);
    listener.stop();
    EXPECT_TRUE(listener.isDead());
    EXPECT_EQ(manager().addRelativeTimer(listener, 10, nullptr), 0);
    EXPECT_EQ(manager().getPendingCount(), 0u);
    EXPECT_TRUE(contains(messagesOf(timerLog), u"Adding dead timer"));
}

TEST_F(TimerManagerFixture, DirectModeRunsCallBacksOnTheTimerThreadWithoutADispatcher) {
    orv::dispatch::Dispatcher::install(nullptr);
    TimerManager::setUseWindowsMessageQueue(false);
    ScopedLogCapture asserts(getAssertionLogger());
    RecordingListener listener;
    manager().addRelativeTimer(listener, 10, nullptr);
    clock->advance(10ms);
    pumpUntil([&] { return listener.ids().size() == 1; });
    EXPECT_NE(listener.threads()[0], std::this_thread::get_id());
    EXPECT_TRUE(asserts.getLines().empty()) << "direct mode needs no window";

    TimerManager::setUseWindowsMessageQueue(true);  // too late: reported, unchanged
    EXPECT_FALSE(TimerManager::getUseWindowsMessageQueue());
    ASSERT_EQ(asserts.getLines().size(), 1u);
    EXPECT_EQ(asserts.getLines()[0].function, InternationalString(u"TimerManager::setUseWindowsMessageQueue"));
    TimerManager::setUseWindowsMessageQueue(false);  // the same value is fine
    EXPECT_EQ(asserts.getLines().size(), 1u);
}

TEST_F(TimerManagerFixture, WindowModeWithoutDispatcherIsReported) {
    orv::dispatch::Dispatcher::install(nullptr);
    ScopedLogCapture asserts(getAssertionLogger());
    manager();
    ASSERT_EQ(asserts.getLines().size(), 1u);
    EXPECT_EQ(asserts.getLines()[0].message, InternationalString(u"Assertion Failed [result != 0]"));
}

TEST_F(TimerManagerFixture, DestroyingAListenerWaitsForItsCallBackInFlight) {
    TimerManager::setUseWindowsMessageQueue(false);
    std::promise<void> entered;
    std::atomic<bool> callBackDone{false};
    auto listener = std::make_unique<RecordingListener>();
    listener->onExpired = [&](int) {
        entered.set_value();
        std::this_thread::sleep_for(50ms);
        callBackDone = true;
    };
    manager().addRelativeTimer(*listener, 10, nullptr);
    clock->advance(10ms);
    entered.get_future().wait();
    listener.reset();
    EXPECT_TRUE(callBackDone) << "the listener went while its call-back was running";
}

TEST(TimerManagerRealClockTest, RelativeTimerFiresOnTheRealClock) {
    TimerManager::setUseWindowsMessageQueue(false);
    RecordingListener listener;
    const auto start = std::chrono::steady_clock::now();
    TimerManager::getReference().addRelativeTimer(listener, 20, nullptr);
    while (listener.ids().empty() && std::chrono::steady_clock::now() - start < 5s) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(listener.ids().size(), 1u);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 20ms);
    TimerManagerTestAccess::destroyManager();
    TimerManager::setUseWindowsMessageQueue(true);
}
