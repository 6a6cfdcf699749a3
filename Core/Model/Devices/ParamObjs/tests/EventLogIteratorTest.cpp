#include "Core/Model/Devices/ParamObjs/EventLogIterator.h"
#include "Core/Model/Devices/ParamObjs/tests/TestElements.h"

#include <gtest/gtest.h>

namespace {

EventLogIterator at(long long seconds) {
    EventLogIterator iterator;
    iterator.updateFromTimeStamp(TimeType(seconds));
    return iterator;
}

TEST(EventLogIteratorTest, StepsOneSecondAtATimeButNotPastTheMaximumNorFromNowhere) {
    EventLogIterator iterator = at(1000);
    EXPECT_TRUE(iterator.increment());
    EXPECT_EQ(iterator.getTimeStamp()->getSeconds(), 1001);
    iterator.decrement();
    iterator.decrement();
    EXPECT_EQ(iterator.getTimeStamp()->getSeconds(), 999);

    iterator.setToMax();
    EXPECT_TRUE(iterator.isMax());
    EXPECT_FALSE(iterator.increment());
    EXPECT_EQ(iterator.getTimeStamp()->getSeconds(), EventLogIterator::MaxSeconds);

    EventLogIterator nowhere;
    EXPECT_TRUE(nowhere.isEmpty());
    EXPECT_TRUE(nowhere.isMin());
    EXPECT_FALSE(nowhere.increment());
    nowhere.decrement();
    EXPECT_EQ(nowhere.getTimeStamp(), nullptr);

    iterator.setToMin();
    EXPECT_TRUE(iterator.isMin());
    EXPECT_TRUE(iterator.isEmpty());
    EXPECT_FALSE(iterator.increment());
}

TEST(EventLogIteratorTest, ComparesWithEventsByTimeStampAndStandsBeforeEveryEventWithoutOne) {
    const TestEventClassInfo info;
    const VEvent event = makeEvent(info, 1, 5000);
    EventLogIterator nowhere;
    EXPECT_TRUE(nowhere < event);
    EXPECT_FALSE(nowhere == event);

    EXPECT_TRUE(at(4999) < event);
    EXPECT_FALSE(at(5000) < event);
    EXPECT_TRUE(at(5000) == event);
    EXPECT_FALSE(at(5001) == event);

    nowhere.updateFromEvent(event);
    EXPECT_TRUE(nowhere == event);
    EXPECT_TRUE(nowhere.isBasedOnTime());
    EXPECT_FALSE(nowhere.isBasedOnSequenceNumbers());
}

TEST(EventLogIteratorTest, IteratorsCompareByTimeStampAndOneWithoutStandsFirst) {
    const EventLogIterator nowhere;
    const EventLogIterator early = at(10);
    const EventLogIterator late = at(20);
    EXPECT_TRUE(early < late);
    EXPECT_FALSE(late < early);
    EXPECT_FALSE(early < early);
    EXPECT_TRUE(early == at(10));
    EXPECT_FALSE(early == late);
    EXPECT_TRUE(nowhere == EventLogIterator());
    EXPECT_TRUE(nowhere < early);
    EXPECT_FALSE(early < nowhere);
    EXPECT_FALSE(nowhere == early);
}

TEST(EventLogIteratorTest, CopiesAndClonesMoveOnTheirOwn) {
    EventLogIterator original = at(100);
    EventLogIterator copy(original);
    const std::unique_ptr<EventLogIterator> clone = original.clone();
    copy.increment();
    clone->decrement();
    EXPECT_EQ(original.getTimeStamp()->getSeconds(), 100);
    EXPECT_EQ(copy.getTimeStamp()->getSeconds(), 101);
    EXPECT_EQ(clone->getTimeStamp()->getSeconds(), 99);

    copy = EventLogIterator();
    EXPECT_TRUE(copy.isEmpty());
    copy = original;
    EXPECT_TRUE(copy == original);
    original.increment();
    EXPECT_EQ(copy.getTimeStamp()->getSeconds(), 100);
}

}  // namespace
