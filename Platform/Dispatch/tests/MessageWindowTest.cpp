#include "Platform/Dispatch/MessageWindow.h"
#include "Platform/Dispatch/QueueDispatcher.h"
#include "Platform/Dispatch/RegisteredMessage.h"
#include "Platform/Dispatch/SystemClockWatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace orv::dispatch;

namespace {

const MessageId kPing = registerMessage("ORV_TEST_PING");
const MessageId kOther = registerMessage("ORV_TEST_OTHER");

struct MessageWindowTest : ::testing::Test {
    std::shared_ptr<QueueDispatcher> dispatcher = QueueDispatcher::createForCurrentThread();
};

}  // namespace

TEST(RegisteredMessageTest, SameNameSameNumberAboveFixedMessages) {
    const MessageId timer = registerMessage("UWM_TIMER_EXPIRED-{F80B6DD7-5595-4a93-AA31-14EA0CDBDDCD}");
    const MessageId runnable = registerMessage("UWM_INVOKE_RUNNABLE-{FC30E169-A9B4-43a4-99B6-6BFCF5EA70F6}");
    EXPECT_GE(timer, 0xC000u);
    EXPECT_NE(timer, runnable);
    EXPECT_EQ(registerMessage("UWM_TIMER_EXPIRED-{F80B6DD7-5595-4a93-AA31-14EA0CDBDDCD}"), timer);
    EXPECT_EQ(registeredMessageName(runnable), "UWM_INVOKE_RUNNABLE-{FC30E169-A9B4-43a4-99B6-6BFCF5EA70F6}");
    EXPECT_EQ(registeredMessageName(12), "");
}

TEST_F(MessageWindowTest, PostedMessagesReachTheHandlerInOrderOnTheDispatchThread) {
    auto window = MessageWindow::create(dispatcher, u"Test");
    ASSERT_NE(window, nullptr);
    std::vector<std::uint64_t> seen;
    window->setHandler(kPing, [&](const Message& m) {
        EXPECT_TRUE(dispatcher->isDispatchThread());
        seen.push_back(m.wParam);
        return 0;
    });
    std::thread([&] {
        for (std::uint64_t i = 1; i <= 3; ++i) {
            EXPECT_TRUE(window->post(kPing, i));
        }
        EXPECT_TRUE(window->post(kOther, 99));  // no handler: taken and ignored
    }).join();
    dispatcher->processPending();
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{1, 2, 3}));
}

TEST_F(MessageWindowTest, MessagesToAWindowThatIsGoneAreDroppedAndFreeTheirLoad) {
    auto window = MessageWindow::create(dispatcher, u"Test");
    int handled = 0;
    window->setHandler(kPing, [&](const Message&) { return ++handled; });
    auto load = std::make_shared<int>(1);
    std::weak_ptr<int> watch = load;
    window->post(kPing, 0, std::move(load));
    window.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(dispatcher->processPending(), 1u);
    EXPECT_EQ(handled, 0);

    EXPECT_EQ(MessageWindow::create(nullptr, u"NoDispatcher"), nullptr);
}

TEST_F(MessageWindowTest, CloseWaitsForAHandlerRunningOnTheDispatchThread) {
    auto window = MessageWindow::create(dispatcher, u"Test");
    std::promise<void> entered;
    std::promise<void> release;
    std::atomic<bool> handlerDone{false};
    window->setHandler(kPing, [&](const Message&) {
        entered.set_value();
        release.get_future().wait();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        handlerDone = true;
        return 0;
    });
    window->post(kPing);
    std::thread closer([&] {
        entered.get_future().wait();
        release.set_value();
        window->close();
        EXPECT_TRUE(handlerDone) << "close returned while the handler was still running";
    });
    dispatcher->processPending();
    closer.join();
    EXPECT_FALSE(window->post(kPing));
}

TEST_F(MessageWindowTest, AHandlerMayCloseItsOwnWindow) {
    auto window = MessageWindow::create(dispatcher, u"Test");
    int handled = 0;
    window->setHandler(kPing, [&](const Message&) {
        ++handled;
        window->close();
        return 0;
    });
    window->post(kPing);
    window->post(kPing);
    dispatcher->processPending();
    EXPECT_EQ(handled, 1);
}

TEST_F(MessageWindowTest, SendAnswersTheHandlerResult) {
    auto window = MessageWindow::create(dispatcher, u"Test");
    window->setHandler(kPing, [&](const Message& m) { return static_cast<std::int64_t>(m.wParam * 2); });
    EXPECT_EQ(window->send(Message{kPing, 21, {}}), 42);  // on the dispatch thread: at once

    std::optional<std::int64_t> fromWorker;
    std::thread worker([&] { fromWorker = window->send(Message{kPing, 5, {}}); });
    while (dispatcher->pendingCount() == 0) {
        std::this_thread::yield();
    }
    dispatcher->processPending();
    worker.join();
    EXPECT_EQ(fromWorker, 10);
}

TEST_F(MessageWindowTest, SendIsReleasedWhenTheMessageIsDropped) {
    auto window = MessageWindow::create(dispatcher, u"Test");
    window->setHandler(kPing, [](const Message&) { return 1; });
    std::optional<std::int64_t> fromWorker = 5;
    std::thread worker([&] { fromWorker = window->send(Message{kPing, 0, {}}); });
    while (dispatcher->pendingCount() == 0) {
        std::this_thread::yield();
    }
    dispatcher->shutDown();
    worker.join();
    EXPECT_FALSE(fromWorker.has_value());
    EXPECT_FALSE(window->post(kPing)) << "the dispatcher takes no more work";
}

TEST_F(MessageWindowTest, HandlerExceptionReachesTheSender) {
    auto window = MessageWindow::create(dispatcher, u"Test");
    window->setHandler(kPing, [](const Message&) -> std::int64_t { throw std::runtime_error("failed"); });
    std::exception_ptr caught;
    std::thread worker([&] {
        try {
            window->send(Message{kPing, 0, {}});
        } catch (...) {
            caught = std::current_exception();
        }
    });
    while (dispatcher->pendingCount() == 0) {
        std::this_thread::yield();
    }
    dispatcher->processPending();
    worker.join();
    EXPECT_TRUE(caught != nullptr);
}

TEST_F(MessageWindowTest, FlushHandlesOnlyThisWindowsMessages) {
    auto mine = MessageWindow::create(dispatcher, u"Mine");
    auto other = MessageWindow::create(dispatcher, u"Other");
    std::vector<std::u16string> order;
    mine->setHandler(kPing, [&](const Message&) { order.push_back(u"mine"); return 0; });
    other->setHandler(kPing, [&](const Message&) { order.push_back(u"other"); return 0; });
    other->post(kPing);
    mine->post(kPing);
    mine->post(kPing);
    EXPECT_EQ(mine->flushPostedMessages(), 2u);
    EXPECT_EQ(order, (std::vector<std::u16string>{u"mine", u"mine"}));
    dispatcher->processPending();
    EXPECT_EQ(order.back(), u"other");
    EXPECT_EQ(order.size(), 3u);
}

TEST(SystemClockWatcherTest, StartsAndStopsWithoutAClockChange) {
    std::atomic<int> changes{0};
    {
        SystemClockWatcher watcher([&] { ++changes; });
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(changes, 0);
}
