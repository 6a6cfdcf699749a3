#include "Utils/Model/Users/ListenerList.h"

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Listener {
    std::function<void()> onHear;
    int heard = 0;
    void hear() {
        ++heard;
        if (onHear) {
            onHear();
        }
    }
};

TEST(ListenerListTest, WalkSkipsListenersRemovedMeanwhileAndNeverCallsThoseAdded) {
    ListenerList<Listener> list;
    Listener first;
    Listener second;
    Listener late;
    list.add(first, u"Owner::addListener", 1);
    list.add(second, u"Owner::addListener", 2);
    first.onHear = [&] {
        list.remove(second, u"Owner::removeListener", 3);
        list.add(late, u"Owner::addListener", 4);
    };
    list.notify([](Listener& l) { l.hear(); }, u"Owner::notifyListeners", 5);
    EXPECT_EQ(first.heard, 1);
    EXPECT_EQ(second.heard, 0);
    EXPECT_EQ(late.heard, 0);
    first.onHear = nullptr;
    list.notify([](Listener& l) { l.hear(); }, u"Owner::notifyListeners", 6);
    EXPECT_EQ(late.heard, 1);
}

TEST(ListenerListTest, SecondRegistrationAndUnknownRemovalAreReportedAndChangeNothing) {
    ListenerList<Listener> list;
    Listener only;
    Listener stranger;
    ScopedLogCapture asserts(getAssertionLogger());
    list.add(only, u"Owner::addListener", 10);
    list.add(only, u"Owner::addListener", 11);
    list.remove(stranger, u"Owner::removeListener", 12);
    list.notify([](Listener& l) { l.hear(); }, u"Owner::notifyListeners", 13);
    EXPECT_EQ(only.heard, 1);
    const auto lines = asserts.getLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].function, InternationalString(u"Owner::addListener"));
    EXPECT_EQ(lines[0].message, InternationalString(u"Assertion Failed [it == m_listeners.end()]"));
    EXPECT_EQ(lines[1].function, InternationalString(u"Owner::removeListener"));
    EXPECT_EQ(lines[1].message, InternationalString(u"Assertion Failed [it != m_listeners.end()]"));
    list.remove(only, u"Owner::removeListener", 14);
    EXPECT_TRUE(list.empty());
}

}  // namespace
