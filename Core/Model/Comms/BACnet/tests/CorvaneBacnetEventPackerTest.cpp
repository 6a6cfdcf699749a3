#include "Core/Model/Comms/BACnet/BacnetParamAttributes.h"
#include "Core/Model/Comms/BACnet/BacnetSerialization.h"
#include "Core/Model/Comms/BACnet/BacnetTag.h"
#include "Core/Model/Comms/BACnet/CorvaneBacnetEventPacker.h"
#include "Core/Model/Comms/BACnet/CorvaneUnknownBacnetEventInfo.h"
#include "Core/Model/Comms/BACnet/tests/BacnetTestBytes.h"
#include "Core/Model/Comms/BACnet/tests/CorvaneBacnetEventTestTypes.h"
#include "Core/Model/Devices/DeviceInfo/DeviceInfoManager.h"
#include "Core/Model/Devices/DeviceInfo/tests/CatalogueTestClasses.h"
#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerRegistry.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/IntegerParam.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace BacnetSerialization;
using BacnetTestBytes::Bytes;
using BacnetTestBytes::written;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::int32_t kOffset = 1000;
// Event types of the test family: an alarm whose records carry a count and a flag, a
// type without extra values, and an alarm whose record carries its event state.
constexpr std::uint32_t kAlarmEvent = 22;
constexpr std::uint32_t kPlainEvent = 23;
constexpr std::uint32_t kStateEvent = 25;
constexpr std::uint32_t kSequenceNumber = 0x12345678;

using Extras = std::function<void(SendStream&)>;

// One record of the log: the header values of the test records, then the extras.
Bytes record(std::uint32_t sequenceNumber, std::uint32_t eventId, const Extras& extras = {}) {
    return written([&](SendStream& s) {
        encodeApplicationUnsigned(s, sequenceNumber);
        encodeApplicationDate(s, DateOnlyType(24, 12, 2026));
        TimeType time;
        time.setTimeOnly(13 * 3600 + 45 * 60 + 7);
        time.setMilliSeconds(890);
        encodeApplicationTime(s, time);
        encodeApplicationObjectId(s, BacnetObjectId(8, 1234));
        encodeApplicationEnumerated(s, eventId);
        if (extras) {
            extras(s);
        }
    });
}

Bytes joined(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Count 77 and flag true, context tagged with the number 3.
void countAndFlag(SendStream& s) {
    encodeContextUnsigned(s, 3, 77);
    encodeContextBoolean(s, 3, true);
}

class CorvaneBacnetEventPackerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_texts = makeBacnetEventTexts();
        s_scopedTexts = std::make_unique<ScopedStringTable>(s_texts);
        auto& registry = MessagePackerRegistry::getRegistry();
        registry.add(makePacker(kAlarmEvent, {TestBacnetEventInfo::kCountParamId, TestBacnetEventInfo::kFlagParamId},
                                EventCategory::Alarm));
        registry.add(makePacker(kPlainEvent, {}, EventCategory::Advisory));
        registry.add(makePacker(kStateEvent, {TestBacnetEventInfo::kEventStateParamId}, EventCategory::Alarm));
    }
    static void TearDownTestSuite() {
        for (const std::uint32_t eventId : {kAlarmEvent, kPlainEvent, kStateEvent}) {
            MessagePackerRegistry::getRegistry().removeById(static_cast<std::int32_t>(kOffset + eventId));
        }
        s_scopedTexts.reset();
    }
    static std::unique_ptr<CorvaneBacnetEventPacker> makePacker(std::uint32_t eventId, std::vector<std::uint32_t> ids,
                                                                EventCategory::EventCategory category) {
        return std::make_unique<CorvaneBacnetEventPacker>(
            static_cast<std::int32_t>(kOffset + eventId), kOffset, u"Event",
            std::make_unique<TestBacnetEventInfo>(static_cast<int>(eventId), std::move(ids), category));
    }

    static void countReport(const char16_t*, std::int32_t, const char* expression, const char16_t*) {
        s_reports.emplace_back(expression != nullptr ? expression : "");
    }
    void SetUp() override {
        s_reports.clear();
        m_previous = installAssertionHandler(countReport);
    }
    void TearDown() override { installAssertionHandler(m_previous); }

    // Decodes the record at the front of `in`, with the failure numbers preset to markers.
    std::unique_ptr<VEvent> decode(RecvStream& in) {
        m_failedSequenceNumber = 0xDEADBEEF;
        m_failedEventId = 0xBEEF;
        return CorvaneBacnetEventPacker::createEvent(in, kOffset, &m_failedSequenceNumber, &m_failedEventId);
    }
    std::vector<InternationalString> logged() const { return m_log.getMessages(); }

    static std::uint32_t unsignedValue(const VEvent& event, std::uint16_t id) {
        const auto* param = dynamic_cast<const UnsignedIntegerParam*>(event.getParam(id));
        return param == nullptr || param->isEmpty() ? 0xFFFFFFFF : param->getValue();
    }

    static inline std::shared_ptr<MapStringTable> s_texts;
    static inline std::unique_ptr<ScopedStringTable> s_scopedTexts;
    static inline std::vector<std::string> s_reports;
    AssertionHandler m_previous = nullptr;
    ScopedLogCapture m_log{VLogger::getLogger(u"BACnet.MessagePacker"), VLogger::Trace};
    std::uint32_t m_failedSequenceNumber = 0;
    std::uint16_t m_failedEventId = 0;
};

TEST_F(CorvaneBacnetEventPackerTest, AKnownRecordBecomesAnEventOfItsPackerWithItsExactOctets) {
    const Bytes bytes = record(kSequenceNumber, kAlarmEvent, countAndFlag);
    RecvStream in(bytes);
    const std::unique_ptr<VEvent> event = decode(in);
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(in.isEmpty());
    EXPECT_EQ(event->getPacketId(), kOffset + kAlarmEvent);
    EXPECT_EQ(event->getSerialData(), bytes);
    EXPECT_EQ(event->getSequenceNumber(), kSequenceNumber);
    // The hundredths (.89) are not kept.
    TimeType expected;
    expected.setDate(DateOnlyType(24, 12, 2026));
    expected.setTimeOnly(13 * 3600 + 45 * 60 + 7);
    EXPECT_EQ(event->getTimeStamp(), expected);
    EXPECT_EQ(event->getTimeStamp().getMilliSeconds(), 0);
    EXPECT_EQ(unsignedValue(*event, CorvaneBacnetEventInfo::kObjectIdParamId), BacnetObjectId(8, 1234).getObjectId());
    EXPECT_EQ(unsignedValue(*event, TestBacnetEventInfo::kCountParamId), 77U);
    const auto* flag = dynamic_cast<const BoolParam*>(event->getParam(TestBacnetEventInfo::kFlagParamId));
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(flag->getValue());
    EXPECT_EQ(event->getCategory(), EventCategory::Alarm);
    EXPECT_THAT(s_reports, IsEmpty());
    EXPECT_THAT(logged(), ElementsAre(u"sequence number 305419896 eventId 22"));
}

TEST_F(CorvaneBacnetEventPackerTest, EnclosedExtrasEndBehindTheirClosingTag) {
    const Bytes first = record(1, kAlarmEvent, [](SendStream& s) {
        BacnetOpeningTag(kAlarmEvent).serialize(s);
        encodeApplicationUnsigned(s, 5);
        encodeApplicationBoolean(s, true);
        BacnetClosingTag(kAlarmEvent).serialize(s);
    });
    const Bytes second = record(2, kPlainEvent);
    RecvStream in(joined(first, second));
    const std::unique_ptr<VEvent> event = decode(in);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getSerialData(), first);
    EXPECT_EQ(unsignedValue(*event, TestBacnetEventInfo::kCountParamId), 5U);
    EXPECT_EQ(in.getSize(), static_cast<std::int32_t>(second.size()));
    const std::unique_ptr<VEvent> next = decode(in);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getSequenceNumber(), 2U);
    EXPECT_TRUE(in.isEmpty());
}

TEST_F(CorvaneBacnetEventPackerTest, AnUnknownEventIdIsANotifyEventOfTheUnknownPackerWithoutExtraWarnings) {
    const Bytes bytes = record(9, 99, countAndFlag);
    RecvStream in(bytes);
    const std::unique_ptr<VEvent> event = decode(in);
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(in.isEmpty());
    EXPECT_EQ(event->getPacketId(), CorvaneBacnetEventPacker::kUnknownEventPacketId);
    EXPECT_EQ(event->getSerialData(), bytes);
    EXPECT_EQ(event->getCategory(), EventCategory::Notify);
    EXPECT_EQ(event->getEventInfo()->getId(), CorvaneUnknownBacnetEventInfo::kEventId);
    EXPECT_THAT(logged(), ElementsAre(u"sequence number 9 eventId 99", u"Unknown eventId 99"));
}

TEST_F(CorvaneBacnetEventPackerTest, ARecordWithoutExtrasWarnsOnlyWhenItsTypeExpectsSomeAndMoreFollows) {
    struct Case {
        const char* name;
        std::uint32_t eventId;
        bool followed;
        const char16_t* warning;
    };
    const Case cases[] = {
        {"expects extras, next record follows", kAlarmEvent, true, u"Missing extra params (2) for 1022  tag id 2 expected id 22"},
        {"expects extras, end of the stream", kAlarmEvent, false, nullptr},
        {"expects none, next record follows", kPlainEvent, true, nullptr},
    };
    for (const Case& c : cases) {
        m_log.clear();
        const Bytes first = record(1, c.eventId);
        const Bytes next = c.followed ? record(2, kPlainEvent) : Bytes();
        RecvStream in(joined(first, next));
        const std::unique_ptr<VEvent> event = decode(in);
        ASSERT_NE(event, nullptr) << c.name;
        EXPECT_EQ(event->getSerialData(), first) << c.name;
        EXPECT_EQ(unsignedValue(*event, TestBacnetEventInfo::kCountParamId), 0U) << c.name;
        std::vector<InternationalString> expected{InternationalString(u"sequence number 1 eventId ") +
                                                  InternationalString::fromAscii(std::to_string(c.eventId))};
        if (c.warning != nullptr) {
            expected.emplace_back(c.warning);
        }
        EXPECT_EQ(logged(), expected) << c.name;
    }
}

// A record with one value of each hard form beyond the ids of its type, then the next
// record: the extras are read past whole, with a warning, and the next record is intact.
TEST_F(CorvaneBacnetEventPackerTest, ExtrasBeyondTheTypesIdsAreSkippedWholeWithAWarning) {
    struct Case {
        const char* name;
        Extras extras;
    };
    const Case cases[] = {
        // An application boolean's tag holds its value: the unsigned behind it must stay.
        {"application boolean, enclosed",
         [](SendStream& s) {
             BacnetOpeningTag(kAlarmEvent).serialize(s);
             encodeApplicationUnsigned(s, 77);
             encodeApplicationBoolean(s, true);
             encodeApplicationBoolean(s, true);
             encodeApplicationUnsigned(s, 0x0505);
             BacnetClosingTag(kAlarmEvent).serialize(s);
         }},
        // A constructed value of the record's context tag runs to its own closing tag.
        {"constructed value, context tagged",
         [](SendStream& s) {
             countAndFlag(s);
             BacnetOpeningTag(3).serialize(s);
             encodeContextUnsigned(s, 3, 1);
             BacnetOpeningTag(0).serialize(s);
             BacnetClosingTag(0).serialize(s);
             BacnetClosingTag(3).serialize(s);
         }},
    };
    for (const Case& c : cases) {
        m_log.clear();
        const Bytes first = record(1, kAlarmEvent, c.extras);
        const Bytes next = record(2, kPlainEvent);
        RecvStream in(joined(first, next));
        const std::unique_ptr<VEvent> event = decode(in);
        ASSERT_NE(event, nullptr) << c.name;
        EXPECT_EQ(unsignedValue(*event, TestBacnetEventInfo::kCountParamId), 77U) << c.name;
        EXPECT_EQ(event->getSerialData(), first) << c.name;
        const std::vector<InternationalString> lines = logged();
        ASSERT_GE(lines.size(), 2U) << c.name;
        const InternationalString warning = u"extra data for 22 param 2 expected size 2 stream ";
        EXPECT_EQ(lines[1].substr(0, warning.size()), warning) << c.name;
        const std::unique_ptr<VEvent> second = decode(in);
        ASSERT_NE(second, nullptr) << c.name;
        EXPECT_EQ(second->getSequenceNumber(), 2U) << c.name;
        EXPECT_TRUE(in.isEmpty()) << c.name;
    }
}

TEST_F(CorvaneBacnetEventPackerTest, ARecordCutShortGivesNullAndLeavesTheStreamAtItsStart) {
    const Bytes whole = record(kSequenceNumber, kAlarmEvent, countAndFlag);
    const Bytes unknownWhole = record(kSequenceNumber, 0x10016, countAndFlag);
    const Bytes openExtra = record(kSequenceNumber, kAlarmEvent, [](SendStream& s) {
        countAndFlag(s);
        BacnetOpeningTag(3).serialize(s);
        encodeContextUnsigned(s, 3, 1);
    });
    struct Case {
        const char* name;
        Bytes bytes;
        const char16_t* error;
        bool reported;
        std::uint16_t eventId;
    };
    const Case cases[] = {
        {"inside the sequence number", Bytes(whole.begin(), whole.begin() + 3), u"Invalid BACnet in event stream", false, 0},
        {"behind the sequence number", Bytes(whole.begin(), whole.begin() + 5), u"Invalid event stream", true, 0},
        {"inside an extra value", Bytes(whole.begin(), whole.end() - 1), u"Invalid BACnet in event stream", true, 22},
        {"inside a constructed extra", openExtra, u"Invalid event stream", true, 22},
        // The event id is reported in 16 bits; the sequence number whole.
        {"unknown wide event id", Bytes(unknownWhole.begin(), unknownWhole.end() - 1), u"Invalid BACnet in event stream",
         true, 0x0016},
    };
    for (const Case& c : cases) {
        m_log.clear();
        RecvStream in(c.bytes);
        EXPECT_EQ(decode(in), nullptr) << c.name;
        if (std::string(c.name) == "inside an extra value") {
            // The extras name the last tag they saw: the count before the cut flag.
            const std::vector<InternationalString> lines = logged();
            ASSERT_GE(lines.size(), 2U);
            EXPECT_EQ(lines[lines.size() - 2], u"Error deserializing event id 22 expected tag no 3 length 1");
        }
        EXPECT_EQ(in.getSize(), static_cast<std::int32_t>(c.bytes.size())) << c.name;
        EXPECT_EQ(logged().back(), c.error) << c.name;
        if (c.reported) {
            EXPECT_EQ(m_failedSequenceNumber, kSequenceNumber) << c.name;
            EXPECT_EQ(m_failedEventId, c.eventId) << c.name;
        } else {
            EXPECT_EQ(m_failedSequenceNumber, 0xDEADBEEF) << c.name;
            EXPECT_EQ(m_failedEventId, 0xBEEF) << c.name;
        }
    }
    // Without both pointers nothing is reported, and nothing breaks.
    RecvStream in(Bytes(whole.begin(), whole.end() - 1));
    std::uint32_t sequenceNumber = 7;
    EXPECT_EQ(CorvaneBacnetEventPacker::createEvent(in, kOffset, &sequenceNumber, nullptr), nullptr);
    EXPECT_EQ(sequenceNumber, 7U);
}

// A family's packer whose reading of an extra value fails in a way that is neither a bad
// encoding nor a short stream.
class FailingExtraPacker : public CorvaneBacnetEventPacker {
public:
    using CorvaneBacnetEventPacker::CorvaneBacnetEventPacker;
    void deserializeProperty(VEvent&, std::uint32_t, const std::vector<std::uint32_t>&, int, RecvStream&,
                             AbstractParam&, std::vector<VParamKey>&, std::vector<VParamKey>&, int) const override {
        throw BaseException(u"refused");
    }
};

TEST_F(CorvaneBacnetEventPackerTest, AnyOtherFailurePassesToTheCallerWithTheStreamAtTheRecordsStart) {
    constexpr std::uint32_t kFailingEvent = 26;
    MessagePackerRegistry::getRegistry().add(std::make_unique<FailingExtraPacker>(
        static_cast<std::int32_t>(kOffset + kFailingEvent), kOffset, u"Event",
        std::make_unique<TestBacnetEventInfo>(static_cast<int>(kFailingEvent),
                                              std::vector<std::uint32_t>{TestBacnetEventInfo::kCountParamId},
                                              EventCategory::Advisory)));
    const Bytes bytes = record(kSequenceNumber, kFailingEvent, countAndFlag);
    RecvStream in(bytes);
    EXPECT_THROW(decode(in), BaseException);
    EXPECT_EQ(in.getSize(), static_cast<std::int32_t>(bytes.size()));
    // No mark is left behind: a rewind finds none and does not move the stream.
    in.skipData(1);
    EXPECT_EQ(in.clearLock(), 0);
    EXPECT_EQ(in.getSize(), static_cast<std::int32_t>(bytes.size()) - 1);
    MessagePackerRegistry::getRegistry().removeById(static_cast<std::int32_t>(kOffset + kFailingEvent));
}

TEST_F(CorvaneBacnetEventPackerTest, AnAlarmsEventStateGivesItsDetailedCategory) {
    struct Case {
        std::int32_t state;
        EventCategory::EventCategory detailed;
    };
    const Case cases[] = {
        {1, EventCategory::Alert}, {2, EventCategory::Action}, {3, EventCategory::Fire1}, {4, EventCategory::Fire2},
        {0, EventCategory::Alarm}, {5, EventCategory::Alarm},    {-1, EventCategory::Alarm},
    };
    for (const Case& c : cases) {
        RecvStream in(record(1, kStateEvent, [&](SendStream& s) { encodeContextSigned(s, 0, c.state); }));
        const std::unique_ptr<VEvent> event = decode(in);
        ASSERT_NE(event, nullptr) << c.state;
        EXPECT_EQ(event->getCategory(), EventCategory::Alarm) << c.state;
        EXPECT_EQ(event->getDetailedCategory(), c.detailed) << c.state;
    }
}

TEST_F(CorvaneBacnetEventPackerTest, AnEventTypeReadsThroughItsPackerAndRecordsAreNeverBuilt) {
    const auto* packer = dynamic_cast<const CorvaneBacnetEventPacker*>(
        MessagePackerRegistry::getRegistry().getMessagePacker(kOffset + kAlarmEvent));
    ASSERT_NE(packer, nullptr);
    const CorvaneBacnetEventInfo& info = *packer->getBacnetEventInfo();

    RecvStream in(record(4, kAlarmEvent, countAndFlag));
    std::vector<std::uint16_t> failed;
    std::vector<std::uint16_t> rejected;
    const std::unique_ptr<VEvent> event =
        info.deserializeEvent(in, static_cast<std::uint16_t>(kOffset + kAlarmEvent), nullptr, nullptr, failed, rejected);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getSequenceNumber(), 4U);
    EXPECT_EQ(unsignedValue(*event, TestBacnetEventInfo::kCountParamId), 77U);
    EXPECT_TRUE(in.isEmpty());
    EXPECT_THAT(s_reports, IsEmpty());

    // A record of another type read by this packer is read, and reported.
    RecvStream other(record(5, kPlainEvent));
    VEvent plain(info);
    plain.setup(nullptr);
    packer->receiveAndExtract(other, plain);
    EXPECT_EQ(plain.getSequenceNumber(), 5U);
    EXPECT_THAT(s_reports, ElementsAre("m_eventIdOffset == 0 || eventId + m_eventIdOffset == getPacketId()"));

    s_reports.clear();
    RecvStream none(record(6, kAlarmEvent));
    EXPECT_EQ(info.deserializeEvent(none, 4321, nullptr, nullptr, failed, rejected), nullptr);
    EXPECT_THAT(failed, IsEmpty());
    SendStream out;
    packer->buildAndSend(0, out, plain);
    EXPECT_EQ(out.getSize(), 0);
    EXPECT_THAT(s_reports, ElementsAre("false", "false"));
}

TEST_F(CorvaneBacnetEventPackerTest, TheUnknownEventPackerIsRegisteredOnceAndItsTypeAnswersForUnknownRecords) {
    const MessagePacker* unknown =
        MessagePackerRegistry::getRegistry().getMessagePacker(CorvaneBacnetEventPacker::kUnknownEventPacketId);
    ASSERT_NE(dynamic_cast<const CorvaneBacnetEventPacker*>(unknown), nullptr);
    // A further packer leaves it alone.
    const std::unique_ptr<CorvaneBacnetEventPacker> another = makePacker(40, {}, EventCategory::Notify);
    EXPECT_EQ(MessagePackerRegistry::getRegistry().getMessagePacker(CorvaneBacnetEventPacker::kUnknownEventPacketId),
              unknown);

    const auto& info = *static_cast<const CorvaneBacnetEventPacker*>(unknown)->getBacnetEventInfo();
    EXPECT_EQ(info.getId(), CorvaneUnknownBacnetEventInfo::kEventId);
    EXPECT_EQ(info.getValidCategories(), std::vector<unsigned>{EventCategory::Notify});
    const auto* objectId = dynamic_cast<const VParamInfo*>(info.getParamInfoById(CorvaneBacnetEventInfo::kObjectIdParamId));
    ASSERT_NE(objectId, nullptr);
    EXPECT_TRUE(objectId->hasAttribute(VParamInfo::HiddenType));
    EXPECT_TRUE(objectId->hasAttribute(BacnetParamAttributes::BacnetObjectIdType));
    EXPECT_THAT(s_reports, IsEmpty());

    // What an unknown type has no answer for is reported.
    EXPECT_EQ(info.getTroubleMapper().getSize(), 0);
    EXPECT_THAT(s_reports, ElementsAre("false"));
}

TEST_F(CorvaneBacnetEventPackerTest, APackerWithoutEventTypeIsReportedOnceAndMakesNoEvents) {
    const CorvaneBacnetEventPacker borrowed(3000, 0, u"Event", static_cast<const CorvaneBacnetEventInfo*>(nullptr));
    const CorvaneBacnetEventPacker owned(3001, 0, u"Event", std::unique_ptr<CorvaneBacnetEventInfo>());
    EXPECT_THAT(s_reports, ElementsAre("pEventInfo != NULL", "pEventInfo != NULL"));
    EXPECT_EQ(borrowed.getBacnetEventInfo(), nullptr);
    bool ok = true;
    RecvStream in(record(1, kPlainEvent));
    EXPECT_EQ(owned.createEvent(in, ok, nullptr), nullptr);
}

TEST_F(CorvaneBacnetEventPackerTest, TheUnknownTypesFamilyRootIsTheMonitorNodeOfTheCatalogue) {
    const CorvaneUnknownBacnetEventInfo info;
    DeviceInfoManager::replace(new DeviceInfoManager());  // the singleton owns it
    EXPECT_EQ(info.getFamilyRoot().getParamCount(), 0U);
    EXPECT_THAT(s_reports, ElementsAre("pMonitorNodeInfo != NULL"));

    s_reports.clear();
    DeviceInfoManager::ClassInfoManagerList families;
    families.push_back(std::make_unique<CatalogueTestFamily>(u"Monitor", 101, 101, [](auto& infos) {
        auto monitorNode = std::make_unique<CatalogueTestClass>(101, u"Monitor node");
        monitorNode->root();
        infos.push_back(std::move(monitorNode));
    }));
    DeviceInfoManager::getReference().buildCatalogue(std::move(families));
    EXPECT_EQ(info.getFamilyRoot().getId(), 101);
    EXPECT_THAT(s_reports, IsEmpty());
    DeviceInfoManager::destroy();
}

}  // namespace
