#include "Core/Model/Devices/DeviceInfo/VEventInfo.h"
#include "Core/Model/Devices/ParamObjs/VEvent.h"
#include "Core/Model/Devices/Serialization/EventLogPos.h"
#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerRegistry.h"
#include "Core/Model/Devices/Serialization/MessagePacker/tests/EventRecordTestSchema.h"
#include "Core/Model/Devices/Serialization/SequenceNumberIterator.h"
#include "Utils/Model/VParam/Enum/EnumParamInfo.h"
#include "Utils/Model/VParam/Objects/AddressParam.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

using namespace event_records;

namespace {

// The category texts are read when the first event class is built.
class EventStringsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { installEventRecordStrings(); }
};
[[maybe_unused]] const ::testing::Environment* const kEventStrings =
    ::testing::AddGlobalTestEnvironment(new EventStringsEnvironment);  // gtest owns it

// An event class with nothing beyond the standard parameters.
class BareEventInfo : public VEventInfo {
public:
    BareEventInfo() = default;
    BareEventInfo(unsigned nameId, int classId) : VEventInfo(nameId, classId, VersionType(), VersionType()) {}

    const ElementClassInfo& getFamilyRoot() const override { return m_root; }
    std::vector<unsigned> getValidCategories() const override { return {EventCategory::Alarm}; }
    const StringMapper& getTroubleMapper() const override { return m_troubles; }

    using VEventInfo::appendEventParameter;
    using VEventInfo::createEnumInfo;

private:
    TestElementClassInfo m_root{kDetectorType};
    StringArrayMapper m_troubles;
};

std::vector<std::uint16_t> idsOf(const ObjectClassInfo& info) {
    std::vector<std::uint16_t> ids;
    for (const AbstractParamInfo* param : *info.getParamList()) {
        ids.push_back(param->getId());
    }
    return ids;
}

// Registers a packer for the life of the test.
class RegisteredPacker {
public:
    explicit RegisteredPacker(std::unique_ptr<MessagePacker> packer) : m_id(packer->getPacketId()) {
        MessagePackerRegistry::getRegistry().add(std::move(packer));
    }
    RegisteredPacker(const RegisteredPacker&) = delete;
    RegisteredPacker& operator=(const RegisteredPacker&) = delete;
    ~RegisteredPacker() { MessagePackerRegistry::getRegistry().removeById(m_id); }

private:
    std::int32_t m_id;
};

// A configuration packer, which is no event packer.
class SettingsPacker : public MessagePackerImpl {
public:
    SettingsPacker() : MessagePackerImpl(7002) {}
    const std::int32_t* getParameters(int& count) const override {
        count = 0;
        return nullptr;
    }

protected:
    void doBuildAndSend(int, SendStream&, const ParamObject&) const override {}
    bool doReceiveAndExtract(RecvStream&, ParamObject&, std::vector<const AbstractParamInfo*>&) const override {
        return true;
    }
};

}  // namespace

TEST(VEventInfo, EitherConstructorListsTheStandardParametersInIdOrder) {
    const std::vector<std::uint16_t> standard{100, 101, 102, 103, 109, 110, 111, 112, 114, 115, 116,
                                              118, 119, 120, 121, 124, 128, 130, 133, 1553, 1554};
    BareEventInfo general;
    EXPECT_EQ(idsOf(general), standard);
    EXPECT_EQ(InternationalString(general.getName()), u"General Type");
    EXPECT_EQ(general.getId(), 0);
    BareEventInfo numbered(599, 31);
    EXPECT_EQ(idsOf(numbered), standard);
    EXPECT_EQ(numbered.getId(), 31);
}

TEST(VEventInfo, StandardParametersCarryTheirAttributes) {
    BareEventInfo info;
    struct Case {
        std::uint16_t id;
        bool readOnly;
        bool status;
        bool initEmpty;
    };
    for (const Case& test : {Case{100, true, false, false}, Case{110, true, false, true}, Case{116, true, true, true},
                             Case{128, true, false, true}, Case{1554, false, false, false},
                             Case{1553, false, false, false}}) {
        const AbstractParamInfo* param = info.getParamInfoById(test.id);
        ASSERT_NE(param, nullptr) << test.id;
        EXPECT_EQ(param->isReadOnly(), test.readOnly) << test.id;
        EXPECT_EQ(param->isStatus(), test.status) << test.id;
        EXPECT_EQ(param->isInitEmpty(), test.initEmpty) << test.id;
    }
    const auto* category = dynamic_cast<const EnumParamInfo*>(info.getParamInfoById(111));
    ASSERT_NE(category, nullptr);
    EXPECT_TRUE(category->isSortedByIndex());
    EXPECT_EQ(category->getMapper().getString(EventCategory::Trouble), u"Trouble");
}

TEST(VEventInfo, AReplacedStandardParameterKeepsItsName) {
    BareEventInfo info;
    info.appendEventParameter(std::make_unique<IntegerParamInfo>(111, 0, 0, 0, nullptr, 0U, 0, 50));
    info.setup();
    const std::vector<std::uint16_t> ids = idsOf(info);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 111), 1);
    const AbstractParamInfo* replaced = info.getParamInfoById(111);
    EXPECT_EQ(dynamic_cast<const EnumParamInfo*>(replaced), nullptr);
    EXPECT_NE(dynamic_cast<const IntegerParamInfo*>(replaced), nullptr);
    EXPECT_EQ(InternationalString(replaced->getName()), u"General Type");
}

TEST(VEventInfo, ImpliedCategories) {
    struct MaskCase {
        unsigned mask;
        unsigned implied;
    };
    for (const MaskCase& test : {MaskCase{0x8, 0x808000}, MaskCase{0, 0x8000}, MaskCase{0x2, 0x8002},
                                 MaskCase{0x808008, 0x808000}}) {
        EXPECT_EQ(VEventInfo::addImpliedCategories(test.mask), test.implied) << std::hex << test.mask;
    }
    std::vector<unsigned> alarms{1, 4};
    VEventInfo::addImpliedCategories(alarms);
    EXPECT_EQ(alarms, (std::vector<unsigned>{1, 4, 15}));
    std::vector<unsigned> diagnostic{15, 2};
    VEventInfo::addImpliedCategories(diagnostic);
    EXPECT_EQ(diagnostic, (std::vector<unsigned>{15, 2}));
}

TEST(VEventInfo, SmallAnswers) {
    const BareEventInfo info;
    EXPECT_TRUE(info.doesLogContainGraphData(VParamKey(703)));
    EXPECT_FALSE(info.doesLogContainGraphData(VParamKey(702)));

    AddressType loop;
    loop.setSubDeviceAddress(1);
    loop.setDeviceAddress(2);
    AddressType network = loop;
    network.setNodeAddress(3);
    ASSERT_EQ(loop.getMaxLevel(), 1);
    for (const auto& [address, baseLevel] : {std::pair{loop, 2}, std::pair{network, 0}}) {
        const std::unique_ptr<BaseAddressParam> param = info.createAddressParam(address);
        const auto* typed = dynamic_cast<const AddressParam*>(param.get());
        ASSERT_NE(typed, nullptr);
        EXPECT_EQ(typed->getBaseLevel(), baseLevel);
        EXPECT_TRUE(typed->getAddress().isIdentical(address));
    }

    const EventLogPos start = info.createIterator();
    const auto* iterator = dynamic_cast<const SequenceNumberIterator*>(start.get());
    ASSERT_NE(iterator, nullptr);
    EXPECT_EQ(iterator->getSequenceNumber(), 0U);
    EXPECT_EQ(info.createRetrieveLogPositionTask(*TestElementClassInfo(1).createElement(), nullptr), nullptr);
}

TEST(VEventInfo, AnEnumerationWithoutMapperIsReportedAndGivesNothing) {
    const BareEventInfo info;
    AssertionCapture assertions;
    EXPECT_EQ(info.createEnumInfo(2000, u"flowState"), nullptr);
    EXPECT_EQ(assertions.count(), 2U);
}

TEST(VEventInfo, DecodingAnEventSortsFailedAndRejectedPackets) {
    SampleEventInfo info;
    info.setup();
    const RegisteredPacker settings(std::make_unique<SettingsPacker>());
    const RegisteredPacker numbered(std::make_unique<SampleEventPacker>());
    const RegisteredPacker withoutText(std::make_unique<SampleEventPacker>(InternationalString(u"Level $Lvl"), &info, 7004));

    struct Case {
        std::uint16_t packetId;
        StreamBytes record;
        bool decoded;
        std::vector<std::uint16_t> failed;
        std::vector<std::uint16_t> rejected;
    };
    const StreamBytes whole = SampleRecord{5, 0, 1, 2, 0}.bytes();
    const StreamBytes cut(whole.begin(), whole.begin() + 3);
    const std::vector<Case> cases{
        {7001, whole, true, {}, {}},
        {7001, cut, true, {7001}, {}},
        // Events whose template is no numbered text have no valid message.
        {7004, whole, true, {}, {7004}},
        {7002, whole, false, {}, {7002}},
        {7003, whole, false, {}, {7003}},
    };
    for (const Case& test : cases) {
        std::vector<std::uint16_t> failed;
        std::vector<std::uint16_t> rejected;
        RecvStream stream(test.record);
        const std::unique_ptr<VEvent> event =
            info.deserializeEvent(stream, test.packetId, nullptr, nullptr, failed, rejected);
        EXPECT_EQ(event != nullptr, test.decoded) << test.packetId;
        EXPECT_EQ(failed, test.failed) << test.packetId;
        EXPECT_EQ(rejected, test.rejected) << test.packetId;
    }
}
