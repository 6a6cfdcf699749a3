#include "Utils/Model/CoreUtils/Threads/EventPort.h"
#include "Utils/Model/CoreUtils/Threads/MessageDataPoster.h"
#include "Utils/Model/CoreUtils/Threads/TerminatingObject.h"

#include "Platform/Dispatch/QueueDispatcher.h"
#include "Utils/Model/CoreUtils/Threads/tests/InstalledDispatcherTest.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"

#include <gtest/gtest.h>

#include <thread>

using orv::dispatch::Dispatcher;
using orv::dispatch::QueueDispatcher;

namespace {

const orv::dispatch::MessageId kNews = orv::dispatch::registerMessage("ORV_TEST_NEWS");

class NewsPort : public EventPort {
public:
    bool open() {
        if (!create(u"NewsPort")) {
            return false;
        }
        setMessageHandler(kNews, [this](const orv::dispatch::Message& m) {
            received.push_back(static_cast<int>(m.wParam));
            return 0;
        });
        return true;
    }
    bool announce(int n) { return postMessage(kNews, static_cast<std::uint64_t>(n)); }
    std::vector<int> received;
};

class EventPortTest : public InstalledDispatcherTest {};

}  // namespace

TEST_F(EventPortTest, FlushHandlesThePortsWaitingMessages) {
    NewsPort port;
    ASSERT_TRUE(port.open());
    std::thread([&] {
        port.announce(1);
        port.announce(2);
    }).join();
    port.flushPostedMessages();
    EXPECT_EQ(port.received, (std::vector<int>{1, 2}));
    dispatcher->processPending();
    EXPECT_EQ(port.received.size(), 2u);
}

TEST_F(EventPortTest, MessagesToADestroyedPortAreDropped) {
    auto port = std::make_unique<NewsPort>();
    ASSERT_TRUE(port->open());
    port->announce(1);
    port.reset();
    EXPECT_EQ(dispatcher->processPending(), 1u);  // runs, finds no port, does nothing

    Dispatcher::install(nullptr);
    NewsPort orphan;
    EXPECT_FALSE(orphan.open());
    EXPECT_FALSE(orphan.announce(1));
}

TEST_F(EventPortTest, DataPosterReachesTheWindowAndReportsAMissingOne) {
    NewsPort port;
    ASSERT_TRUE(port.open());
    std::shared_ptr<int> seen;
    const auto window = port.getWindow().lock();
    window->setHandler(kNews, [&](const orv::dispatch::Message& m) {
        EXPECT_EQ(m.wParam, 0u);
        seen = std::static_pointer_cast<int>(m.lParam);
        return 0;
    });
    MessageDataPoster poster(kNews, port.getWindow());
    EXPECT_TRUE(poster.PostData(std::make_shared<int>(11)));
    dispatcher->processPending();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(*seen, 11);

    ScopedLogCapture asserts(getAssertionLogger());
    MessageDataPoster unset(kNews, {});
    EXPECT_FALSE(unset.PostData(std::make_shared<int>(1)));
    ASSERT_EQ(asserts.getLines().size(), 1u);
    EXPECT_EQ(asserts.getLines()[0].message, InternationalString(u"Assertion Failed [m_hwnd != NULL]"));
    EXPECT_EQ(asserts.getLines()[0].function, InternationalString(u"MessageDataPoster::PostData"));

    unset.setWindow(port.getWindow());
    EXPECT_TRUE(unset.PostData(nullptr));
}

namespace {

class Watched : public TerminatingObject {
public:
    using TerminatingObject::notifyTermination;
};

struct Watcher : TerminationListener {
    std::function<void()> action;
    int calls = 0;
    void objectTerminating(TerminatingObject&) override {
        ++calls;
        if (action) {
            action();
        }
    }
};

}  // namespace

TEST(TerminatingObjectTest, RemovedListenersAreSkippedAndLateOnesNotTold) {
    Watched object;
    Watcher first, second, late;
    first.action = [&] {
        object.removeTerminationListener(second);
        object.addTerminationListener(late);
    };
    object.addTerminationListener(first);
    object.addTerminationListener(second);
    object.notifyTermination();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
    EXPECT_EQ(late.calls, 0);
    object.notifyTermination();  // the list is gone: nothing happens
    EXPECT_EQ(first.calls, 1);
}

TEST(TerminatingObjectTest, DoubleAddIsReportedOnceAndToldOnce) {
    ScopedLogCapture asserts(getAssertionLogger());
    Watcher watcher;
    {
        Watched object;
        object.addTerminationListener(watcher);
        object.addTerminationListener(watcher);
        Watched copy(object);  // a copy has no listeners
    }
    EXPECT_EQ(watcher.calls, 1);
    ASSERT_EQ(asserts.getLines().size(), 1u);
    EXPECT_EQ(asserts.getLines()[0].function, InternationalString(u"TerminatingObject::addTerminationListener"));
}
