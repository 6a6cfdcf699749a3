#include "Core/Model/Devices/DeviceInfo/EventCategory.h"
#include "Core/Model/Devices/ParamObjs/EventParamRegistry.h"
#include "Core/Model/Devices/ParamObjs/VEvent.h"
#include "Core/Model/Devices/Serialization/MessagePacker/tests/EventRecordTestSchema.h"
#include "Utils/Model/Services/ClientServices.h"
#include "Utils/Model/Services/DefaultClientServices.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/BaseAddressParam.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"
#include "Utils/Model/VParam/Time/TimeOfDayParam.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

using namespace event_records;

namespace {

InternationalString messageOf(const VEvent& event) { return event.getStringParam(TQKR::EventMessage); }

std::vector<InternationalString> texts(std::initializer_list<const char16_t*> items) {
    return {items.begin(), items.end()};
}

// 2026-12-18 04:05:06 UTC.
constexpr std::uint32_t kSampleSeconds = 1797573906;

class EventPackerFixture : public ::testing::Test {
protected:
    SampleEventPacker m_packer;

    std::unique_ptr<VEvent> read(const StreamBytes& bytes, bool& ok, std::int32_t* left = nullptr) {
        RecvStream stream(bytes);
        std::unique_ptr<VEvent> event = m_packer.createEvent(stream, ok, nullptr);
        if (left != nullptr) {
            *left = stream.getSize();
        }
        return event;
    }
};

// The user of the default session, who keeps the issues reported to them.
class IssueRecorder : public NullClientServices, public SessionClientServicesSource {
public:
    IssueRecorder() { DefaultClientServices::setSessions(*this); }
    IssueRecorder(const IssueRecorder&) = delete;
    IssueRecorder& operator=(const IssueRecorder&) = delete;
    ~IssueRecorder() override { DefaultClientServices::clearSessions(); }

    using NullClientServices::reportIssue;
    void reportIssue(const char16_t* text, int /*kind*/, bool /*modal*/) override { m_issues.emplace_back(text); }
    ClientServices* getDefaultSessionClientServices() override { return this; }
    std::vector<ClientServices*> getAllSessionClientServices() override { return {this}; }

    const std::vector<InternationalString>& issues() const { return m_issues; }

private:
    std::vector<InternationalString> m_issues;
};

struct TemplateCase {
    const char16_t* messageTemplate;
    std::vector<InternationalString> segments;
    std::vector<int> ids;
};

}  // namespace

TEST(EventPackerTemplate, SplitsIntoSegmentsAndFieldIds) {
    SampleEventInfo info;
    info.setup();
    const int level = info.getLevelId();
    const std::vector<TemplateCase> cases{
        {u"Level $Lvl at $Addr", texts({u"Level ", u" at "}), {level, TQKR::EventAddress}},
        {u"$$5 fee", texts({u"$5 fee"}), {}},
        {u"$Lvl", texts({u""}), {level}},
        {u"Level $Lvl%", texts({u"Level ", u"%"}), {level}},
        {u"$$$Lvl$$", texts({u"$", u"$"}), {level}},
        {u"", texts({u""}), {}},
        // Names are compared without letter case.
        {u"at $ADDR.", texts({u"at ", u"."}), {TQKR::EventAddress}},
    };
    for (const TemplateCase& test : cases) {
        const SampleEventPacker packer(test.messageTemplate, &info);
        EXPECT_EQ(packer.getMessageSegments(), test.segments) << InternationalString(test.messageTemplate).toUtf8();
        EXPECT_EQ(packer.getParameterIds(), test.ids) << InternationalString(test.messageTemplate).toUtf8();
    }
}

TEST(EventPackerTemplate, AnUnknownFieldIsReportedWithTheWholeTemplateAndShowsAsStars) {
    SampleEventInfo info;
    info.setup();
    AssertionCapture assertions;
    const IssueRecorder user;
    const SampleEventPacker packer(u"Level $Nowhere at $Lvl", &info);
    EXPECT_EQ(packer.getParameterIds(), (std::vector<int>{-1, info.getLevelId()}));
    EXPECT_EQ(user.issues(),
              (std::vector<InternationalString>{u"Parameter 'Nowhere' not found for VEvent string 'Level $Nowhere at $Lvl'"}));
    ASSERT_EQ(assertions.count(), 1U);
    EXPECT_NE(assertions.reports()[0].find("paramId != -1"), std::string::npos);

    std::unique_ptr<ParamObject> object = info.createParamObject();
    auto& event = static_cast<VEvent&>(*object);
    event.setup(nullptr);
    EXPECT_EQ(packer.buildMessage(event), u"Level ** at 0");
}

TEST_F(EventPackerFixture, AFieldWhoseParameterTheEventLacksPrintsStars) {
    // Fields are looked up by id in the event: one that another family registered has no
    // parameter in these events.
    const int foreign = EventParamRegistry::getRegistry().addCustomParam(u"sample::foreignValue");
    const SampleEventPacker packer(u"Value $sample::foreignValue!", m_packer.getEventInfo());
    EXPECT_EQ(packer.getParameterIds(), (std::vector<int>{foreign}));
    bool ok = false;
    const std::unique_ptr<VEvent> event = read(SampleRecord{}.bytes(), ok);
    EXPECT_EQ(packer.buildMessage(*event), u"Value **!");
}

TEST_F(EventPackerFixture, ARecordBecomesACompleteEvent) {
    const SampleRecord record{42, kSampleSeconds, 17, 12, 2};
    StreamBytes bytes = record.bytes();
    const std::size_t recordSize = bytes.size();
    bytes.push_back(0xEE);  // the start of the next record stays in the stream
    bool ok = false;
    std::int32_t left = 0;
    const std::unique_ptr<VEvent> event = read(bytes, ok, &left);
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(ok);
    EXPECT_EQ(left, 1);

    EXPECT_EQ(event->getSequenceNumber(), 42U);
    EXPECT_EQ(event->getTimeStamp().getSeconds(), kSampleSeconds);
    EXPECT_EQ(messageOf(*event), u"Level 17 at " + event->getParam(TQKR::EventAddress)->toString());
    EXPECT_EQ(event->getAddress().getDeviceAddress(), 12U);
    EXPECT_EQ(event->getCategory(), EventCategory::Trouble);
    EXPECT_EQ(event->getDetailedCategory(), EventCategory::MinorFault);
    EXPECT_EQ(event->getTroubleId(), 2);
    EXPECT_EQ(event->getSerialData(), StreamBytes(bytes.begin(), bytes.begin() + static_cast<long>(recordSize)));
    EXPECT_EQ(event->getPacketId(), kSamplePacketId);

    const auto* date = dynamic_cast<const DateOnlyParam*>(event->getParam(TQKR::EventDate));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->getDate(), DateOnlyType(18, 12, 2026));
    const auto* timeOfDay = dynamic_cast<const TimeOfDayParam*>(event->getParam(TQKR::EventTimeOfDay));
    ASSERT_NE(timeOfDay, nullptr);
    // The time of day on the stamp's own wall clock.
    TimeOfDayParam expected(TimeOfDayParam::getUnassociatedTimeOfDayParamInfo(), 0);
    expected.setTime(TimeType(kSampleSeconds));
    EXPECT_EQ(timeOfDay->toString(), expected.toString());
}

TEST_F(EventPackerFixture, ARecordCutShortGivesTheEventWithTheBytesItRead) {
    // The sequence number is read; the time stamp's four bytes are not all there, and a
    // failed read takes none of them.
    const StreamBytes whole = SampleRecord{7, kSampleSeconds, 3, 4, 0}.bytes();
    const StreamBytes cut(whole.begin(), whole.begin() + 6);
    bool ok = true;
    std::int32_t left = -1;
    const std::unique_ptr<VEvent> event = read(cut, ok, &left);
    ASSERT_NE(event, nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(event->getSerialData(), StreamBytes(cut.begin(), cut.begin() + 4));
    EXPECT_EQ(event->getPacketId(), kSamplePacketId);
    EXPECT_EQ(left, 2);
    // Still completed: the message and the category are there.
    EXPECT_EQ(event->getCategory(), EventCategory::Trouble);
    EXPECT_FALSE(messageOf(*event).empty());
}

TEST_F(EventPackerFixture, ARefusedValueFailsTheRecordButKeepsWhatWasRead) {
    bool ok = true;
    const std::unique_ptr<VEvent> event = read(SampleRecord{9, kSampleSeconds, kHighestLevel + 1, 4, 0}.bytes(), ok);
    ASSERT_NE(event, nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(event->getSequenceNumber(), 9U);
    EXPECT_EQ(event->getAddress().getDeviceAddress(), 4U);
}

TEST_F(EventPackerFixture, AnEmptyRecordGivesAnEventWithoutSerialData) {
    bool ok = true;
    const std::unique_ptr<VEvent> event = read({}, ok);
    ASSERT_NE(event, nullptr);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(event->getSerialData().empty());
    EXPECT_EQ(event->getPacketId(), 0);
}

TEST_F(EventPackerFixture, AnEmptyTimeStampLeavesTheDateAndTimeOfDayAlone) {
    bool ok = false;
    const std::unique_ptr<VEvent> event = read(SampleRecord{1, 0, 5, 1, 0}.bytes(), ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(dynamic_cast<const VParam*>(event->getParam(TQKR::EventDateTime))->isEmpty());
    const auto* date = dynamic_cast<const DateOnlyParam*>(event->getParam(TQKR::EventDate));
    const auto* timeOfDay = dynamic_cast<const TimeOfDayParam*>(event->getParam(TQKR::EventTimeOfDay));
    const std::unique_ptr<ParamObject> fresh = m_packer.getEventInfo()->createParamObject();
    EXPECT_TRUE(*date == *dynamic_cast<const VParam*>(fresh->getParam(TQKR::EventDate)));
    EXPECT_TRUE(*timeOfDay == *dynamic_cast<const VParam*>(fresh->getParam(TQKR::EventTimeOfDay)));
}

TEST_F(EventPackerFixture, ADeviceDateTheEventCannotShowLeavesTheDateEmpty) {
    // 1 January 1991: a device whose clock was never set. The date parameter starts in 2000.
    bool ok = false;
    const std::unique_ptr<VEvent> event = read(SampleRecord{1, 662688000, 5, 1, 0}.bytes(), ok);
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(ok);
    EXPECT_EQ(event->getTimeStamp().getSeconds(), 662688000);
    EXPECT_TRUE(dynamic_cast<const VParam*>(event->getParam(TQKR::EventDate))->isEmpty());
}

TEST_F(EventPackerFixture, TheTroubleMessageIsTheFormattedTextAndTheMappersText) {
    struct Case {
        std::uint16_t trouble;
        const char16_t* expected;
    };
    // The mapper holds 1 and 2: outside it only the blank follows the number.
    for (const Case& test : {Case{1, u"Fault 1 Low flow"}, Case{2, u"Fault 2 High flow"}, Case{3, u"Fault 3 "},
                             Case{0, u"Fault 0 "}}) {
        bool ok = false;
        const std::unique_ptr<VEvent> event = read(SampleRecord{1, 0, 0, 1, test.trouble}.bytes(), ok);
        EXPECT_EQ(m_packer.buildTroubleMessage(*event, kFaultText), test.expected) << test.trouble;
    }
}

TEST_F(EventPackerFixture, ThePackersDetailedCategoryOverridesTheMainOne) {
    m_packer.setDetailedCategory(EventCategory::UrgentFault);
    bool ok = false;
    const std::unique_ptr<VEvent> event = read(SampleRecord{1, 0, 0, 1, 0}.bytes(), ok);
    EXPECT_EQ(event->getCategory(), EventCategory::Trouble);
    EXPECT_EQ(event->getDetailedCategory(), EventCategory::UrgentFault);
}

TEST_F(EventPackerFixture, MessagesWithGivenTextsAndValidity) {
    bool ok = false;
    const std::unique_ptr<VEvent> event = read({}, ok);
    EXPECT_EQ(m_packer.buildMessageWithStrings(*event, texts({u"9", u"loop 2"})), u"Level 9 at loop 2");
    EXPECT_EQ(m_packer.buildMessageWithStrings(*event, texts({u"9"})), u"Level 9 at ");
    EXPECT_TRUE(m_packer.isValidMsg(*event));
    const SampleEventPacker withoutText(u"Plain", m_packer.getEventInfo());
    EXPECT_FALSE(withoutText.isValidMsg(*event));
}

TEST_F(EventPackerFixture, ANewMessageNumberParsesItsTemplateAgain) {
    m_packer.setMsgId(kFaultText);
    EXPECT_EQ(m_packer.getMessageSegments(), texts({u"Fault %1!d!"}));
    EXPECT_TRUE(m_packer.getParameterIds().empty());
    // 0 keeps what was parsed.
    m_packer.setMsgId(0);
    EXPECT_EQ(m_packer.getMessageSegments(), texts({u"Fault %1!d!"}));
    // A number without a text falls back to "Not yet implemented".
    m_packer.setMsgId(59999);
    EXPECT_EQ(m_packer.getMessageSegments(), texts({u"Not yet implemented"}));
}

TEST_F(EventPackerFixture, EventsAreNeverBuilt) {
    AssertionCapture assertions;
    bool ok = false;
    const std::unique_ptr<VEvent> event = read({}, ok);
    SendStream out;
    m_packer.buildAndSend(0, out, *event);
    EXPECT_EQ(out.getSize(), 0);
    EXPECT_EQ(assertions.count(), 1U);
    int count = -1;
    EXPECT_EQ(m_packer.getParameters(count), nullptr);
    EXPECT_EQ(count, 0);
}

TEST(EventPackerCustomIds, KnownNamesAndUnknownOnes) {
    AssertionCapture assertions;
    EXPECT_EQ(EventPacker::getCustomId(u"TQKR::EventUser"), TQKR::EventUser);
    EXPECT_EQ(assertions.count(), 0U);
    EXPECT_EQ(EventPacker::getCustomId(u"never::registered"), -1);
    EXPECT_EQ(EventPacker::getCustomId(nullptr), -1);
    EXPECT_EQ(assertions.count(), 2U);
}

namespace {

// An event of a family that works out its address from its record, and notes what it
// has when the packer calls its hooks.
class HookedEvent : public VEvent {
public:
    explicit HookedEvent(const ObjectClassInfo& info) : VEvent(info) {}

    void updateAddresses() override {
        m_messageAtUpdate = getStringParam(TQKR::EventMessage);
        AddressType loop;
        loop.setDeviceAddress(getIntegerParam(static_cast<const SampleEventInfo*>(getEventInfo())->getLevelId(), 0));
        dynamic_cast<BaseAddressParam&>(*getEditableParam(TQKR::EventAddress)).setAddress(loop);
    }
    void onCompleteBuild() override { m_recordAtCompletion = getSerialData().size(); }

    InternationalString m_messageAtUpdate = u"not called";
    std::size_t m_recordAtCompletion = 0;
};

class HookedEventInfo : public SampleEventInfo {
public:
    std::unique_ptr<ParamObject> createParamObject() const override { return std::make_unique<HookedEvent>(*this); }
};

}  // namespace

TEST(EventPackerCompletion, AddressesComeFirstAndTheBuildCompletesLast) {
    HookedEventInfo info;
    info.setup();
    const SampleEventPacker packer(u"Level $Lvl at $Addr", &info);
    const StreamBytes record = SampleRecord{3, kSampleSeconds, 21, 1, 0}.bytes();
    RecvStream stream(record);
    bool ok = false;
    const std::unique_ptr<VEvent> event = packer.createEvent(stream, ok, nullptr);
    const auto& hooked = dynamic_cast<const HookedEvent&>(*event);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(hooked.m_messageAtUpdate.empty());
    // The message shows the address the event worked out, and so does the event itself.
    EXPECT_EQ(messageOf(*event), u"Level 21 at " + event->getParam(TQKR::EventAddress)->toString());
    EXPECT_EQ(event->getAddress().getDeviceAddress(), 21U);
    EXPECT_EQ(hooked.m_recordAtCompletion, record.size());
}
