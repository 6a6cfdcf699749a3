#include "Core/Model/Devices/ParamObjs/tests/TestElements.h"
#include "Core/Model/Devices/Serialization/SequenceNumberIterator.h"

#include <gtest/gtest.h>

namespace {

SequenceNumberIterator emptyAt(std::uint32_t number) {
    SequenceNumberIterator iterator(number);
    iterator.clear();
    return iterator;
}

TEST(SequenceNumberIteratorTest, ANewIteratorAtZeroPointsNowhereAndDoesNotMove) {
    SequenceNumberIterator iterator;
    EXPECT_TRUE(iterator.isEmpty());
    EXPECT_TRUE(iterator.isMin());
    EXPECT_FALSE(iterator.increment());
    iterator.decrement();
    EXPECT_TRUE(iterator.isEmpty());
    EXPECT_EQ(iterator.getSequenceNumber(), 0u);

    EXPECT_FALSE(SequenceNumberIterator(1).isEmpty());
    EXPECT_TRUE(iterator.isBasedOnSequenceNumbers());
    EXPECT_FALSE(iterator.isBasedOnTime());
}

TEST(SequenceNumberIteratorTest, StepsByOneWithinTheNumberRange) {
    SequenceNumberIterator iterator(41);
    EXPECT_TRUE(iterator.increment());
    EXPECT_EQ(iterator.getSequenceNumber(), 42u);
    iterator.decrement();
    EXPECT_EQ(iterator.getSequenceNumber(), 41u);

    iterator.setToMax();
    EXPECT_TRUE(iterator.isMax());
    EXPECT_FALSE(iterator.increment());
    EXPECT_EQ(iterator.getSequenceNumber(), SequenceNumberIterator::MaxNumber);

    // At the start of the log the position stays put: one step back would wrap round to
    // the maximum, past the end of the log.
    iterator.setToMin();
    EXPECT_FALSE(iterator.isEmpty());
    iterator.decrement();
    EXPECT_EQ(iterator.getSequenceNumber(), 0u);
    EXPECT_FALSE(iterator.isMax());
    EXPECT_TRUE(iterator.increment());
    EXPECT_EQ(iterator.getSequenceNumber(), 1u);

    SequenceNumberIterator cleared = emptyAt(7);
    cleared.decrement();
    EXPECT_FALSE(cleared.increment());
    EXPECT_EQ(cleared.getSequenceNumber(), 7u);
    cleared.setSequenceNumber(7);
    EXPECT_FALSE(cleared.isEmpty());
}

TEST(SequenceNumberIteratorTest, TakesTheEventsNumberAndTimeStampAndDropsTheStampWhenItMoves) {
    const TestEventClassInfo info;
    VEvent event = makeEvent(info, 12, 9000);
    event.setDBSequenceNumber(30);
    SequenceNumberIterator iterator;
    iterator.updateFromEvent(event);
    EXPECT_EQ(iterator.getSequenceNumber(), 30u);
    EXPECT_FALSE(iterator.isEmpty());
    ASSERT_NE(iterator.getTimeStamp(), nullptr);
    EXPECT_EQ(iterator.getTimeStamp()->getSeconds(), 9000);

    const std::unique_ptr<EventLogIterator> clone = iterator.clone();
    ASSERT_NE(clone->getTimeStamp(), nullptr);
    EXPECT_EQ(clone->getTimeStamp()->getSeconds(), 9000);
    EXPECT_TRUE(*clone == iterator);

    iterator.setSequenceNumber(31);  // a number set by hand keeps the stamp
    EXPECT_EQ(iterator.getTimeStamp()->getSeconds(), 9000);
    iterator.increment();
    EXPECT_TRUE(iterator.getTimeStamp()->isEmpty());
    EXPECT_EQ(clone->getTimeStamp()->getSeconds(), 9000);
}

TEST(SequenceNumberIteratorTest, AnEmptyIteratorStandsBeforeEveryEventAndEqualsNone) {
    const TestEventClassInfo info;
    const VEvent event0 = makeEvent(info, 0);
    const VEvent event5 = makeEvent(info, 5);
    const SequenceNumberIterator nowhere = emptyAt(5);
    EXPECT_TRUE(nowhere < event0);
    EXPECT_FALSE(nowhere == event0);
    EXPECT_FALSE(nowhere == event5);

    const SequenceNumberIterator at5(5);
    EXPECT_TRUE(at5 == event5);
    EXPECT_FALSE(at5 < event5);
    EXPECT_TRUE(SequenceNumberIterator(4) < event5);
    EXPECT_FALSE(SequenceNumberIterator(6) < event5);
}

TEST(SequenceNumberIteratorTest, IteratorsCompareByNumberAndEmptyOnesStandFirst) {
    const SequenceNumberIterator nowhere = emptyAt(9);
    const SequenceNumberIterator alsoNowhere;
    const SequenceNumberIterator three(3);
    const SequenceNumberIterator four(4);
    SequenceNumberIterator max;
    max.setToMax();

    struct Case {
        const EventLogIterator& a;
        const EventLogIterator& b;
        bool equal;
        bool less;
    };
    const Case cases[] = {
        {nowhere, alsoNowhere, true, false},
        {nowhere, three, false, true},
        {three, nowhere, false, false},
        {three, four, false, true},
        {four, three, false, false},
        {three, three, true, false},
        {three, SequenceNumberIterator(3), true, false},
        {four, max, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a < c.b, c.less);
    }

    // Against an iterator of another kind, two positions that are set compare by time.
    EventLogIterator timed;
    timed.updateFromTimeStamp(TimeType(100));
    SequenceNumberIterator stamped(3);
    EXPECT_FALSE(stamped == timed);
    EXPECT_TRUE(stamped < timed);  // no time stamp: before any stamped position
    stamped.updateFromTimeStamp(TimeType(100));
    EXPECT_TRUE(stamped == timed);
    EXPECT_FALSE(stamped < timed);
}

}  // namespace
