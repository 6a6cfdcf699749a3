#include "Core/Model/Devices/DeviceCmds/EnableTaskInfo.h"
#include "Core/Model/Devices/DeviceInfo/AncillaryClassInfo.h"
#include "Core/Model/Devices/DeviceInfo/AnalogInputInfo.h"
#include "Core/Model/Devices/DeviceInfo/AssociatedDataInfo.h"
#include "Core/Model/Devices/DeviceInfo/ContainerClassInfo.h"
#include "Core/Model/Devices/DeviceInfo/GasInputInfo.h"
#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Utils/Model/VParam/Enum/EnumParamInfo.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Makes any of the abstract role classes concrete the way a device family does, and sets
// it up. The elements themselves play no part here.
template <class Role>
class Concrete : public Role {
public:
    template <class... Args>
    explicit Concrete(Args&&... args) : Role(std::forward<Args>(args)...) {
        this->setup();
    }
    const char16_t* getSerializationName() const override { return this->getName(); }
    std::unique_ptr<FireSystemElement> createElement() const override { return nullptr; }
};

// The English texts of the alarm levels, registered while a test runs.
class LevelTexts {
public:
    LevelTexts() : m_table(withLevelTexts()) {}

private:
    static std::shared_ptr<MapStringTable> withLevelTexts() {
        std::shared_ptr<MapStringTable> table = makeEnglishCoreStringTable();
        table->setString(652, u"Action");
        table->setString(653, u"Alert");
        table->setString(805, u"Fire 1");
        table->setString(807, u"Fire 2");
        table->setString(35105, u"Fire Alarm");
        table->setString(1800, u"Gas High Alarm");
        table->setString(1801, u"Gas Low Alarm");
        table->setString(5420, u"No Alarms");
        return table;
    }
    ScopedStringTable m_table;
};

// An analog input whose family installs no mapper of its own.
class UnmappedAnalogInput : public AnalogInputInfo {
public:
    UnmappedAnalogInput() : AnalogInputInfo(InternationalString(u"Plain"), 5, 7) { setup(); }
    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<FireSystemElement> createElement() const override { return nullptr; }

protected:
    void buildMappers() override {}
};

TEST(ClassInfoSubclassesTest, AnAnalogInputCountsAndNamesItsLevelsByItsMask) {
    const LevelTexts texts;
    const Concrete<AnalogInputInfo> threeLevels(InternationalString(u"Three"), 1, 7);
    const Concrete<AnalogInputInfo> fourLevels(InternationalString(u"Four"), 2, 15);
    EXPECT_EQ(threeLevels.getActivationLevelCount(), 3);
    EXPECT_EQ(fourLevels.getActivationLevelCount(), 4);
    EXPECT_TRUE(threeLevels.hasTriggerLevel(2));
    EXPECT_FALSE(threeLevels.hasTriggerLevel(3));
    EXPECT_FALSE(threeLevels.hasTriggerLevel(40));
    EXPECT_EQ(threeLevels.getDefaultTriggerLevel(), AnalogInputInfo::Fire1Level);

    EXPECT_EQ(threeLevels.getTriggerLevelName(2), InternationalString(u"Fire Alarm"));
    EXPECT_EQ(fourLevels.getTriggerLevelName(2), InternationalString(u"Fire 1"));
    EXPECT_EQ(fourLevels.getTriggerLevelName(3), InternationalString(u"Fire 2"));
    EXPECT_EQ(fourLevels.getTriggerLevelName(1), InternationalString(u"Action"));
    AssertionCapture assertions;
    EXPECT_EQ(fourLevels.getTriggerLevelName(4), InternationalString(u"Alert"));
    EXPECT_EQ(AnalogInputInfo::getTriggerLevelName(-1, true), InternationalString(u"Alert"));
    EXPECT_EQ(assertions.count(), 2u);
}

TEST(ClassInfoSubclassesTest, TheAlarmStatusIsNamedByTheActivationMapperWhenThereIsOne) {
    const LevelTexts texts;
    const Concrete<AnalogInputInfo> mapped(InternationalString(u"Mapped"), 3, 15);
    ASSERT_NE(mapped.getActivationLevelMapper(), nullptr);
    const auto* status = dynamic_cast<const EnumParamInfo*>(mapped.getParamInfoById(InputClassInfo::ActiveAlarmStatusParamId));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(&status->getMapper(), mapped.getActivationLevelMapper());
    EXPECT_EQ(status->getMapper().getSize(), 5);
    EXPECT_EQ(status->getMapper().getString(3), InternationalString(u"Fire 1"));
    EXPECT_TRUE(status->isStatus());

    const UnmappedAnalogInput plain;
    const AbstractParamInfo* plainStatus = plain.getParamInfoById(InputClassInfo::ActiveAlarmStatusParamId);
    ASSERT_NE(plainStatus, nullptr);
    EXPECT_EQ(dynamic_cast<const EnumParamInfo*>(plainStatus), nullptr);
    const auto& integer = dynamic_cast<const IntegerParamInfo&>(*plainStatus);
    EXPECT_EQ(integer.getMin(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(integer.getMax(), std::numeric_limits<std::int32_t>::max());
}

TEST(ClassInfoSubclassesTest, AnInputIsADeviceWithAnAlarmStatusAGraphAndTheEnableCommand) {
    const Concrete<InputClassInfo> input(InternationalString(u"Input"), 4, VersionType(), VersionType());
    EXPECT_TRUE(input.isInput());
    EXPECT_TRUE(input.mayReportTrouble());
    EXPECT_TRUE(input.mayBeDisabled());
    EXPECT_EQ(input.getGraphParams(), std::vector<VParamKey>{VParamKey(703)});
    ASSERT_NE(input.getCommand(EnableTaskInfo::CommandId), nullptr);
    EXPECT_NE(dynamic_cast<const EnableTaskInfo*>(input.getCommand(EnableTaskInfo::CommandId)), nullptr);
    EXPECT_EQ(input.getCommands().size(), 1u);
    EXPECT_NE(input.getParamInfoById(ElementClassInfo::EnabledParamId), nullptr) << "the standard parameters stay";
    EXPECT_NE(input.getParamInfoById(InputClassInfo::ActiveAlarmStatusParamId), nullptr);
}

TEST(ClassInfoSubclassesTest, AGasInputHasOneLevelNamedLowOrHigh) {
    const LevelTexts texts;
    const Concrete<GasInputInfo> gas(InternationalString(u"Gas"), 6, VersionType(), VersionType());
    EXPECT_EQ(gas.getActivationLevelCount(), 1);
    EXPECT_EQ(gas.getTriggerLevelName(GasInputInfo::GasHighAlarm), InternationalString(u"Gas High Alarm"));
    EXPECT_EQ(gas.getTriggerLevelName(GasInputInfo::GasLowAlarm), InternationalString(u"Gas Low Alarm"));
    AssertionCapture assertions;
    EXPECT_EQ(gas.getTriggerLevelName(2), InternationalString(u"Gas Low Alarm"));
    EXPECT_EQ(assertions.count(), 1u);
    EXPECT_EQ(&GasInputInfo::getActivationLevelMapper(), &GasInputInfo::getActivationLevelMapper());
    EXPECT_EQ(GasInputInfo::getActivationLevelMapper().getSize(), 3);
    EXPECT_EQ(GasInputInfo::getActivationLevelMapper().getString(2), InternationalString(u"Gas High Alarm"));
}

TEST(ClassInfoSubclassesTest, EachRoleNamesItselfInTheSchemaDumpAndOneElementWrapsTheBody) {
    const Concrete<LoopClassInfo> loop(0, 7);
    const Concrete<AncillaryClassInfo> ancillary(0, 8);
    const Concrete<GasInputInfo> gas(InternationalString(u"Gas"), 9, VersionType(), VersionType());
    const Concrete<AnalogInputInfo> analog(0, 10, 7);
    struct Case {
        const ElementClassInfo& info;
        const char* path;
        const char* name;
    };
    const Case cases[] = {
        {loop, "ObjectClassInfo::ElementClassInfo::ContainerClassInfo::LoopClassInfo", "LoopClassInfo"},
        {ancillary, "ObjectClassInfo::ElementClassInfo::DeviceClassInfo::AncillaryClassInfo", "AncillaryClassInfo"},
        {gas, "ObjectClassInfo::ElementClassInfo::DeviceClassInfo::InputClassInfo::GasInputInfo", "GasInputInfo"},
        {analog, "ObjectClassInfo::ElementClassInfo::DeviceClassInfo::InputClassInfo::AnalogInputInfo",
         "AnalogInputInfo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.info.serializeToXML(-1).toUtf8(), c.path);
        const std::string wrapped = c.info.serializeToXML(0x80).toUtf8();
        EXPECT_EQ(wrapped.rfind(std::string("<ParamContainer Type=\"") + c.name + "\" ", 0), 0u) << wrapped;
        EXPECT_EQ(wrapped.find("<ParamContainer", 1), std::string::npos) << "only the most derived class wraps";
        EXPECT_EQ(c.info.serializeToXML(2), c.info.ObjectClassInfo::serializeToXML(2));
    }
    EXPECT_EQ(loop.getAddrAbbreviation(), InternationalString(u"Lp"));
    EXPECT_TRUE(ancillary.mayReportTrouble());
}

TEST(ClassInfoSubclassesTest, AssociatedDataIsOnlyMadeForAnElement) {
    class Notes : public AssociatedDataInfo {
    public:
        Notes() : AssociatedDataInfo(InternationalString(u"Notes"), 12) {}
        const char16_t* getSerializationName() const override { return getName(); }
        bool isApplicable(const ElementClassInfo&) const override { return true; }
        std::unique_ptr<ParamObject> createAssociatedData(FireSystemElement&) const override { return nullptr; }
    };
    const Notes notes;
    AssertionCapture assertions;
    EXPECT_EQ(notes.createParamObject(), nullptr);
    EXPECT_EQ(assertions.count(), 1u);
}

}  // namespace
