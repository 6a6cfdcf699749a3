#include "Core/Model/Devices/DeviceInfo/EventMapper.h"
#include "Core/Model/Devices/DeviceInfo/EventTypeList.h"
#include "Core/Model/Devices/DeviceInfo/tests/ScopedIssueRecorder.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace EventCategory;

// A fresh standard list over the core's English texts for every test.
class EventTypeListTest : public ::testing::Test {
protected:
    EventTypeListTest() { EventTypeList::destroy(); }
    ~EventTypeListTest() override { EventTypeList::destroy(); }

    ScopedStringTable m_strings{makeEnglishCoreStringTable()};
    // Made after the table is in place and the old list is gone.
    static EventTypeList& list() { return EventTypeList::getReference(); }
};

std::vector<int> idsOf(const std::vector<const EventDesc*>& events) {
    std::vector<int> ids;
    for (const EventDesc* event : events) {
        ids.push_back(event->getId());
    }
    return ids;
}

}  // namespace

TEST_F(EventTypeListTest, TheStandardTypesAreHeldInIdOrder) {
    const std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19};
    EXPECT_EQ(idsOf(list().getAllEvents()), expected);

    struct Case {
        int id;
        const char16_t* name;
        const char16_t* abbrev;
        ::EventCategory::EventCategory detailed;
        ::EventCategory::EventCategory category;
    };
    const Case cases[] = {
        {0, u"  ", u"  ", None, None},
        {3, u"Fire Alarm", u"FA", Fire1, Alarm},
        {6, u"Trouble", u"TR", Trouble, Trouble},
        {8, u"Supervisory", u"SU", Supervisory, Supervisory},
        {11, u"Gas Low Alarm", u"GL", GasLowAlarm, PreAlarm},
        {16, u"Humidity", u"RH", Humidity, Alarm},
        {18, u"Address Notify", u"Addressability", Addressability, Addressability},
        {19, u"Scan", u"Scan", Scan, Scan},
    };
    for (const Case& c : cases) {
        const EventDesc* event = list().find(c.id);
        ASSERT_NE(event, nullptr) << c.id;
        EXPECT_EQ(event->getName(), c.name) << c.id;
        EXPECT_EQ(event->getAbbrev(), c.abbrev) << c.id;
        EXPECT_EQ(event->getDetailedCategory(), c.detailed) << c.id;
        EXPECT_EQ(event->getCategory(), c.category) << c.id;
    }
}

TEST_F(EventTypeListTest, AnIdTheListDoesNotHoldIsUnknown) {
    for (const int id : {13, 14, 20, -1, 1 << 30}) {
        EXPECT_EQ(list().find(id), nullptr) << id;
    }
    EXPECT_EQ(list().findName(u"fire 1"), nullptr);  // names compare exactly
    EXPECT_EQ(list().findName(u"Fire 1")->getId(), 4);
    // Two types named "Supervisory": the lower id answers.
    EXPECT_EQ(list().findName(u"Supervisory")->getId(), 7);
}

TEST_F(EventTypeListTest, ATakenIdLeavesTheListAndTheDescriptorWithTheCaller) {
    auto duplicate = std::make_unique<EventDesc>(4, Alert, PreAlarm, 653, 802);
    EXPECT_FALSE(list().addEventType(std::move(duplicate)));
    ASSERT_NE(duplicate, nullptr);
    EXPECT_EQ(list().find(4)->getName(), u"Fire 1");

    auto fresh = std::make_unique<EventDesc>(14, UrgentFault, Trouble, 725, 35173);
    EXPECT_TRUE(list().addEventType(std::move(fresh)));
    EXPECT_EQ(fresh, nullptr);
    EXPECT_EQ(list().find(14)->getName(), u"Urgent Fault");

    EXPECT_TRUE(EventDesc(13, Alert, PreAlarm, 653, 802).registerEvent());
    EXPECT_FALSE(EventDesc(13, Fire1, Alarm, 805, 806).registerEvent());
    EXPECT_EQ(list().find(13)->getDetailedCategory(), Alert);

    AssertionCapture asserts;
    EXPECT_FALSE(list().addEventType(nullptr));
    EXPECT_EQ(asserts.count(), 1U);
}

TEST_F(EventTypeListTest, AMissingNameIsReportedAndTheAbbreviationStandsIn) {
    ScopedIssueRecorder issues;
    ScopedLogCapture log(VLogger::getLogger(u"DeviceInfo"));
    const EventDesc event(30, Fire1, Alarm, 999999, 806);
    EXPECT_EQ(event.getName(), u"F1");
    EXPECT_EQ(event.getAbbrev(), u"F1");
    EXPECT_EQ(event.getNameStringId(), 999999);
    EXPECT_EQ(event.getAbbrevId(), 806);
    ASSERT_EQ(issues.m_reports.size(), 1U);
    EXPECT_EQ(issues.m_reports[0], u"Invalid string ID 999999");
    ASSERT_EQ(log.getLines().size(), 1U);
    EXPECT_EQ(log.getLines()[0].message, u"Invalid string ID 999999");
}

TEST(EventDesc, ClassifiesByItsCategoryAndOrdersById) {
    ScopedStringTable strings(makeEnglishCoreStringTable());
    struct Case {
        ::EventCategory::EventCategory category;
        bool generalAlarm, preAlarm, supervisory, suppressionControl, zoneControl, system, trouble;
    };
    const Case cases[] = {
        {Alarm, true, false, false, false, false, false, false},
        {NonSupervisoryAlarm, true, false, false, false, false, false, false},
        {PreAlarm, false, true, false, false, false, false, true},
        {Supervisory, false, false, true, false, false, false, true},
        {SuppressionControl, false, false, false, true, true, false, false},
        {ZoneControl, false, false, false, false, true, false, true},
        {System, false, false, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        const EventDesc event(1, None, c.category, 537, 537);
        EXPECT_EQ(event.isGeneralAlarm(), c.generalAlarm) << c.category;
        EXPECT_EQ(event.isSupressionAlarm(), c.category == Alarm) << c.category;
        EXPECT_EQ(event.isPreAlarm(), c.preAlarm) << c.category;
        EXPECT_EQ(event.isSupervisory(), c.supervisory) << c.category;
        EXPECT_EQ(event.isSuppressionControlEvent(), c.suppressionControl) << c.category;
        EXPECT_EQ(event.isZoneControlEvent(), c.zoneControl) << c.category;
        EXPECT_EQ(event.isSystem(), c.system) << c.category;
        EXPECT_EQ(event.isTrouble(), c.trouble) << c.category;
    }
    const EventDesc low(2, Fire1, Alarm, 805, 806);
    const EventDesc sameId(2, Fire2, Alarm, 807, 808);
    const EventDesc high(5, None, None, 537, 537);
    EXPECT_EQ(low, sameId);
    EXPECT_LT(low, high);
    EXPECT_GE(high, sameId);
}

TEST_F(EventTypeListTest, AMapperNamesOnlyItsOwnIds) {
    const EventMapper mapper(std::vector<int>{4, 5});
    EXPECT_EQ(mapper.getString(4), u"Fire 1");
    EXPECT_EQ(mapper.getString(6), u"");
    EXPECT_TRUE(mapper.isEmpty(6));
    EXPECT_FALSE(mapper.isEmpty(5));
    EXPECT_EQ(mapper.getMin(), 4);
    EXPECT_EQ(mapper.getMax(), 5);
    EXPECT_EQ(mapper.getSize(), 2);
    EXPECT_EQ(mapper.getMaxFieldLength(), 64);
    EXPECT_EQ(mapper.getIndexOf(u"Fire 2"), 5);

    const std::unique_ptr<StringMapper> copy = mapper.clone();
    EXPECT_EQ(copy->getString(5), u"Fire 2");
    const int ids[] = {1, 2, 3};
    EXPECT_EQ(EventMapper(ids, 3).getIdList(), (std::vector<int>{1, 2, 3}));
}

TEST_F(EventTypeListTest, AMapperReportsIdsAndNamesWithoutADescriptor) {
    AssertionCapture asserts;
    const EventMapper mapper(std::vector<int>{4, 13});
    EXPECT_EQ(mapper.getString(13), u"");
    EXPECT_EQ(mapper.getIndexOf(u"No such event"), -1);
    EXPECT_EQ(asserts.count(), 2U);

    const EventMapper empty(std::vector<int>{});
    EXPECT_EQ(empty.getMin(), 0);
    EXPECT_EQ(empty.getMax(), 0);
    EXPECT_TRUE(empty.isEmpty(0));
}
