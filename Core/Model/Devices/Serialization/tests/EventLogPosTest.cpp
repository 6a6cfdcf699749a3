#include "Core/Model/Devices/Serialization/EventLogPos.h"
#include "Core/Model/Devices/Serialization/SequenceNumberIterator.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

namespace {

// Counts the live iterators, so the tests see that positions delete what they own.
class CountedIterator : public SequenceNumberIterator {
public:
    explicit CountedIterator(std::uint32_t number) : SequenceNumberIterator(number) { ++s_alive; }
    CountedIterator(const CountedIterator& other) : SequenceNumberIterator(other) { ++s_alive; }
    ~CountedIterator() override { --s_alive; }
    std::unique_ptr<EventLogIterator> clone() const override {
        return std::make_unique<CountedIterator>(*this);
    }

    static inline int s_alive = 0;
};

EventLogPos at(std::uint32_t number) {
    return EventLogPos(std::make_unique<SequenceNumberIterator>(number));
}

std::uint32_t numberOf(const EventLogPos& position) {
    return dynamic_cast<const SequenceNumberIterator&>(*position).getSequenceNumber();
}

TEST(EventLogPosTest, ACopyHoldsAnIteratorOfItsOwnOfTheSameKind) {
    const EventLogPos original = at(10);
    EventLogPos copy(original);
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_NE(copy.get(), original.get());
    EXPECT_TRUE(copy->isBasedOnSequenceNumbers());

    copy->increment();
    EXPECT_EQ(numberOf(original), 10u);
    EXPECT_EQ(numberOf(copy), 11u);

    EventLogPos assigned;
    assigned = original;
    assigned->decrement();
    EXPECT_EQ(numberOf(original), 10u);
    EXPECT_EQ(numberOf(assigned), 9u);

    assigned = EventLogPos();
    EXPECT_EQ(assigned.get(), nullptr);
    EventLogPos copyOfNull(assigned);
    EXPECT_EQ(copyOfNull.get(), nullptr);
}

TEST(EventLogPosTest, APositionDeletesItsIteratorWhenDestroyedResetOrAssigned) {
    {
        EventLogPos position(std::make_unique<CountedIterator>(1));
        EventLogPos copy(position);
        EXPECT_EQ(CountedIterator::s_alive, 2);
        copy.reset();
        EXPECT_EQ(copy.get(), nullptr);
        EXPECT_EQ(CountedIterator::s_alive, 1);
        copy = position;
        EXPECT_EQ(CountedIterator::s_alive, 2);
        copy = at(5);
        EXPECT_EQ(CountedIterator::s_alive, 1);

        const EventLogIterator* own = position.get();
        EventLogPos& self = position;
        position = self;
        EXPECT_EQ(position.get(), own);
        EXPECT_EQ(CountedIterator::s_alive, 1);
    }
    EXPECT_EQ(CountedIterator::s_alive, 0);
}

TEST(EventLogPosTest, ComparesThroughItsIteratorsAndANullPositionStandsFirst) {
    const EventLogPos null;
    const EventLogPos alsoNull;
    const EventLogPos three = at(3);
    const EventLogPos four = at(4);

    struct Case {
        const EventLogPos& a;
        const EventLogPos& b;
        bool eq, ne, lt, le, gt, ge;
    };
    const Case cases[] = {
        {null, alsoNull, true, false, false, true, false, true},
        {null, three, false, true, true, true, false, false},
        {three, null, false, true, false, false, true, true},
        {three, four, false, true, true, true, false, false},
        {four, three, false, true, false, false, true, true},
        {three, three, true, false, false, true, false, true},
        {three, at(3), true, false, false, true, false, true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(c.a == c.b, c.eq) << i;
        EXPECT_EQ(c.a != c.b, c.ne) << i;
        EXPECT_EQ(c.a < c.b, c.lt) << i;
        EXPECT_EQ(c.a <= c.b, c.le) << i;
        EXPECT_EQ(c.a > c.b, c.gt) << i;
        EXPECT_EQ(c.a >= c.b, c.ge) << i;
    }
}

TEST(EventLogPosTest, ReachingIntoANullPositionIsReportedAndCannotCrash) {
    AssertionCapture assertions;
    EventLogPos null;
    EXPECT_FALSE(null->increment());
    (*null).setToMax();
    // The stand-in handed out before is not what the next broken call sees.
    EXPECT_FALSE(null->isMax());
    const EventLogPos& constNull = null;
    EXPECT_TRUE(constNull->isEmpty());
    EXPECT_EQ(null.get(), nullptr);
    EXPECT_EQ(assertions.reports(),
              std::vector<std::string>(4, "EventLogPos::operator->|Assertion Failed [m_pIt != NULL]"));
}

}  // namespace
