#include "Core/Model/Devices/ParamObjs/EventParamIds.h"
#include "Core/Model/Devices/ParamObjs/VEvent.h"
#include "Core/Model/Devices/ParamObjs/tests/TestElements.h"
#include "Core/Model/Devices/Serialization/MessagePacker/tests/EventRecordTestSchema.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"
#include "Utils/Model/VParam/Time/TimeParam.h"

#include <gtest/gtest.h>

#include <string>

using namespace event_records;

namespace {

// Sample events that also keep the device number in a parameter of its own.
class DeviceNumberEventInfo : public SampleEventInfo {
public:
    DeviceNumberEventInfo() {
        addFamilyParameter(std::make_unique<IntegerParamInfo>(TQKR::EventDeviceAddress, 0, 0, 0, nullptr, 0U, 0, 65535));
        setup();
    }
};

std::unique_ptr<VEvent> makeSetUpEvent(const VEventInfo& info) {
    std::unique_ptr<ParamObject> object = info.createParamObject();
    auto event = std::unique_ptr<VEvent>(static_cast<VEvent*>(object.release()));
    event->setup(nullptr);
    return event;
}

// Sample events whose device-number parameter is a flag, where the others have an integer.
class FlagDeviceNumberEventInfo : public SampleEventInfo {
public:
    FlagDeviceNumberEventInfo() {
        addFamilyParameter(std::make_unique<BoolParamInfo>(TQKR::EventDeviceAddress, false, 0, 0, nullptr, 0U));
        setup();
    }
};

void setFlag(VEvent& event, std::uint16_t id, bool value) {
    dynamic_cast<BoolParam&>(*event.getEditableParam(id)) = value;
}

}  // namespace

TEST(VEvent, TroubleIsKeptAsMinorFaultInTheDetail) {
    const DeviceNumberEventInfo info;
    const std::unique_ptr<VEvent> event = makeSetUpEvent(info);
    event->setCategory(EventCategory::Trouble);
    EXPECT_EQ(event->getCategory(), EventCategory::Trouble);
    EXPECT_EQ(event->getDetailedCategory(), EventCategory::MinorFault);
    event->setDetailedCategory(EventCategory::Trouble);
    EXPECT_EQ(event->getDetailedCategory(), EventCategory::MinorFault);
    event->setDetailedCategory(EventCategory::UrgentFault);
    EXPECT_EQ(event->getDetailedCategory(), EventCategory::UrgentFault);
}

TEST(VEvent, OnlyATroubleEventHasATroubleId) {
    const DeviceNumberEventInfo info;
    const std::unique_ptr<VEvent> event = makeSetUpEvent(info);
    dynamic_cast<IntegerParam&>(*event->getEditableParam(TQKR::EventTroubleId)) = 12;
    event->setCategory(EventCategory::Alarm);
    EXPECT_EQ(event->getTroubleId(), -1);
    event->setCategory(EventCategory::Trouble);
    EXPECT_EQ(event->getTroubleId(), 12);
}

TEST(VEvent, FlagsReadTheirParametersOrTheirDefaults) {
    const DeviceNumberEventInfo info;
    const std::unique_ptr<VEvent> event = makeSetUpEvent(info);
    // Inactive and cleared start empty; acknowledged starts false.
    EXPECT_FALSE(event->isInactive());
    EXPECT_FALSE(event->isCleared());
    EXPECT_FALSE(event->isAcked());
    EXPECT_TRUE(event->canBeCleared());
    setFlag(*event, TQKR::EventInactive, true);
    setFlag(*event, TQKR::EventCleared, true);
    setFlag(*event, TQKR::EventAcknowledged, true);
    EXPECT_TRUE(event->isInactive());
    EXPECT_TRUE(event->isCleared());
    EXPECT_TRUE(event->isAcked());

    // A class without the flags: never needs acknowledging, cannot be cleared.
    const TestEventClassInfo plainClass;
    const VEvent plain(plainClass);
    EXPECT_TRUE(plain.isAcked());
    EXPECT_FALSE(plain.isCleared());
    EXPECT_FALSE(plain.canBeCleared());
    EXPECT_FALSE(plain.isInactive());
}

TEST(VEvent, AnAddressAtTheDeviceLevelAlsoSetsTheDeviceNumber) {
    const DeviceNumberEventInfo info;
    const std::unique_ptr<VEvent> event = makeSetUpEvent(info);
    AddressType device;
    device.setDeviceAddress(0x12345);
    event->setAddress(device);
    EXPECT_TRUE(event->getAddress().isIdentical(device));
    EXPECT_EQ(event->getIntegerParam(TQKR::EventDeviceAddress, -1), 0x2345);

    AddressType node;
    node.setNodeAddress(3);
    event->setAddress(node);
    EXPECT_TRUE(event->getAddress().isIdentical(node));
    EXPECT_EQ(event->getIntegerParam(TQKR::EventDeviceAddress, -1), 0x2345);
}

TEST(VEvent, ACopyKeepsThePacketIdButNotTheRecord) {
    const DeviceNumberEventInfo info;
    const std::unique_ptr<VEvent> event = makeSetUpEvent(info);
    event->setSerialData({1, 2, 3}, 7001);
    event->setSequenceNumber(44);
    event->setTimeStamp(TimeType(1797573906));
    const std::unique_ptr<ParamObject> copy = event->cloneObj();
    const auto& copied = static_cast<const VEvent&>(*copy);
    EXPECT_TRUE(copied.getSerialData().empty());
    EXPECT_EQ(copied.getPacketId(), 7001);
    EXPECT_EQ(copied.getSequenceNumber(), 44U);
    EXPECT_EQ(copied.getIntegerParam(TQKR::EventSequenceNumber, -1), 44);
    EXPECT_EQ(copied.getTimeStamp().getSeconds(), 1797573906);
}

TEST(VEvent, TheTimeStampKeepsTheDateInStepAndADateOutOfRangeClearsIt) {
    const DeviceNumberEventInfo info;
    const std::unique_ptr<VEvent> event = makeSetUpEvent(info);
    event->setTimeStamp(TimeType(1797573906));
    EXPECT_EQ(event->getDate(), DateOnlyType(TimeType(1797573906)));
    // Before the first date the parameter shows.
    event->setTimeStamp(TimeType(86400));
    EXPECT_EQ(event->getTimeStamp().getSeconds(), 86400);
    EXPECT_TRUE(dynamic_cast<const VParam*>(event->getParam(TQKR::EventDate))->isEmpty());
}

TEST(VEvent, TheTimeStampIsTheParameterEvenWhenAPackerFillsItDirectly) {
    const DeviceNumberEventInfo info;
    const std::unique_ptr<VEvent> event = makeSetUpEvent(info);
    EXPECT_TRUE(event->getTimeStamp().isEmpty());
    dynamic_cast<TimeParam&>(*event->getEditableParam(TQKR::EventDateTime)).setTime(TimeType(1797573906));
    EXPECT_EQ(event->getTimeStamp().getSeconds(), 1797573906);
}

TEST(VEvent, TheSequenceNumberGoesToItsParameterOnSetUp) {
    const DeviceNumberEventInfo info;
    VEvent event(info, 99);
    event.setup(nullptr);
    EXPECT_EQ(event.getIntegerParam(TQKR::EventSequenceNumber, -1), 99);
    EXPECT_EQ(event.getDBSequenceNumber(), 99U);
}

// The typed look-ups remember the last class that passed; whatever the order of the
// classes asked, each answer is the dynamic_cast's, for exact kinds, base kinds
// (an enumeration is an integer) and kinds the parameter is not.
TEST(VEvent, TypedParameterLookUpsAnswerAsTheCastInAnyOrder) {
    const DeviceNumberEventInfo integerInfo;
    const FlagDeviceNumberEventInfo flagInfo;
    const std::unique_ptr<VEvent> events[] = {makeSetUpEvent(integerInfo), makeSetUpEvent(flagInfo)};
    const std::uint16_t ids[] = {TQKR::EventDeviceAddress, TQKR::Event_Category, TQKR::EventDateTime,
                                 TQKR::EventAcknowledged, 9999};
    for (int pass = 0; pass < 3; ++pass) {
        for (int e = 0; e < 2; ++e) {
            VEvent& event = *events[pass == 1 ? 1 - e : e];
            for (const std::uint16_t id : ids) {
                AbstractParam* param = event.getEditableParam(id);
                const std::string name = std::to_string(pass) + "/" + std::to_string(e) + "/" + std::to_string(id);
                EXPECT_EQ(event.getEditableParamAs<IntegerParam>(id), dynamic_cast<IntegerParam*>(param)) << name;
                EXPECT_EQ(event.getParamAs<BoolParam>(id), dynamic_cast<const BoolParam*>(param)) << name;
                EXPECT_EQ(event.getParamAs<VParam>(id), dynamic_cast<const VParam*>(param)) << name;
                EXPECT_EQ(event.getEditableParamAs<TimeParam>(id), dynamic_cast<TimeParam*>(param)) << name;
            }
        }
    }
    EXPECT_NE(events[0]->getParamAs<IntegerParam>(TQKR::EventDeviceAddress), nullptr);
    EXPECT_EQ(events[1]->getParamAs<IntegerParam>(TQKR::EventDeviceAddress), nullptr);
}
