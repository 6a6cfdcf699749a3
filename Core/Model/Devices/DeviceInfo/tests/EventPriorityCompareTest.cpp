#include "Core/Model/Devices/DeviceInfo/EventPriorityCompare.h"
#include "Core/Model/Devices/ParamObjs/EventParamIds.h"
#include "Core/Model/Devices/ParamObjs/VEvent.h"
#include "Core/Model/Devices/Serialization/MessagePacker/tests/EventRecordTestSchema.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace event_records;

namespace {

// Events of the sample family, each set up with a time, a sequence number and a detailed
// category; the flags start clear, active and unacknowledged.
class EventPriorityCompareTest : public ::testing::Test {
protected:
    std::unique_ptr<VEvent> makeEvent(std::int64_t seconds, std::uint32_t sequence,
                                      EventCategory::EventCategory detailed = EventCategory::Alarm) {
        std::unique_ptr<ParamObject> object = m_info.createParamObject();
        auto event = std::unique_ptr<VEvent>(static_cast<VEvent*>(object.release()));
        event->setup(nullptr);
        event->setTimeStamp(TimeType(seconds));
        event->setSequenceNumber(sequence);
        event->setDetailedCategory(detailed);
        setFlag(*event, TQKR::EventAcknowledged, false);
        setFlag(*event, TQKR::EventInactive, false);
        setFlag(*event, TQKR::EventCleared, false);
        return event;
    }

    static void setFlag(VEvent& event, std::uint16_t id, bool value) {
        dynamic_cast<BoolParam&>(*event.getEditableParam(id)) = value;
    }

    SampleEventInfo m_info;
    EventPriorityCompare m_compare;
};

}  // namespace

TEST_F(EventPriorityCompareTest, EachFlagOutranksEverythingAfterIt) {
    // The second event is newer and of a higher category, so only the flag can put it last.
    for (const std::uint16_t flag : {TQKR::EventCleared, TQKR::EventInactive, TQKR::EventAcknowledged}) {
        const auto older = makeEvent(100, 1, EventCategory::Alert);
        const auto newer = makeEvent(200, 2, EventCategory::Fire2);
        setFlag(*newer, flag, true);
        EXPECT_EQ(m_compare.compare(older.get(), newer.get()), -1) << flag;
        EXPECT_EQ(m_compare.compare(newer.get(), older.get()), 1) << flag;
    }
    // Cleared decides before inactive, inactive before acknowledged.
    const auto cleared = makeEvent(100, 1);
    const auto inactiveAcked = makeEvent(100, 2);
    setFlag(*cleared, TQKR::EventCleared, true);
    setFlag(*inactiveAcked, TQKR::EventInactive, true);
    setFlag(*inactiveAcked, TQKR::EventAcknowledged, true);
    EXPECT_TRUE(m_compare(inactiveAcked.get(), cleared.get()));
    const auto inactive = makeEvent(100, 3);
    setFlag(*inactive, TQKR::EventInactive, true);
    const auto acked = makeEvent(100, 4);
    setFlag(*acked, TQKR::EventAcknowledged, true);
    EXPECT_TRUE(m_compare(acked.get(), inactive.get()));
}

TEST_F(EventPriorityCompareTest, CategoryThenLaterTimeThenLowerSequenceNumber) {
    const auto fire2Old = makeEvent(100, 9, EventCategory::Fire2);
    const auto fire1New = makeEvent(500, 1, EventCategory::Fire1);
    EXPECT_EQ(m_compare.compare(fire2Old.get(), fire1New.get()), -1);
    EXPECT_EQ(m_compare.compare(fire1New.get(), fire2Old.get()), 1);

    const auto older = makeEvent(100, 1);
    const auto newer = makeEvent(200, 2);
    EXPECT_EQ(m_compare.compare(newer.get(), older.get()), -1);
    EXPECT_EQ(m_compare.compare(older.get(), newer.get()), 1);

    // Same time: the lower sequence number (compared unsigned) first; a full tie puts e1 second.
    const auto low = makeEvent(100, 5);
    const auto high = makeEvent(100, 0x80000000U);
    EXPECT_EQ(m_compare.compare(low.get(), high.get()), -1);
    EXPECT_EQ(m_compare.compare(high.get(), low.get()), 1);
    const auto twin = makeEvent(100, 5);
    EXPECT_EQ(m_compare.compare(low.get(), twin.get()), 1);
    EXPECT_EQ(m_compare.compare(twin.get(), low.get()), 1);
}

TEST_F(EventPriorityCompareTest, TheSortPredicateOrdersTheActiveEventList) {
    std::vector<std::unique_ptr<VEvent>> events;
    events.push_back(makeEvent(100, 1, EventCategory::Alert));
    events.push_back(makeEvent(300, 2, EventCategory::Fire1));
    events.push_back(makeEvent(200, 3, EventCategory::Fire1));
    events.push_back(makeEvent(400, 4, EventCategory::Fire2));
    setFlag(*events[3], TQKR::EventAcknowledged, true);
    std::vector<const VEvent*> order;
    for (const auto& event : events) {
        order.push_back(event.get());
    }
    const EventSortPredicate predicate;
    std::sort(order.begin(), order.end(),
              [&](const VEvent* a, const VEvent* b) { return predicate.compare(a, b) < 0; });
    EXPECT_EQ(order, (std::vector<const VEvent*>{events[1].get(), events[2].get(), events[0].get(), events[3].get()}));
    EXPECT_FALSE(predicate.isNull());
}

TEST_F(EventPriorityCompareTest, ANullEventIsReportedAndSortsLast) {
    AssertionCapture asserts;
    const auto event = makeEvent(100, 1);
    EXPECT_EQ(m_compare.compare(nullptr, event.get()), 1);
    EXPECT_EQ(m_compare.compare(event.get(), nullptr), -1);
    EXPECT_EQ(asserts.count(), 2U);
}
