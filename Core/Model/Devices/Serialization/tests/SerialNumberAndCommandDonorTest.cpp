#include "Core/Model/Devices/DeviceCmds/TaskInfo.h"
#include "Core/Model/Devices/DeviceInfo/tests/CatalogueTestClasses.h"
#include "Core/Model/Devices/ParamObjs/DeviceDesc.h"
#include "Core/Model/Devices/Serialization/DeviceCommandDonor.h"
#include "Core/Model/Devices/Serialization/PeltaSerialNumberExtractor.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/UnsignedIntegerParam.h"
#include "Utils/Model/VParam/Objects/ParamObjectListener.h"
#include "Utils/Model/VParam/VParam.h"

#include <algorithm>
#include <array>

#include <gtest/gtest.h>

namespace {

// A device class whose serial number (1001) is unsigned, and which may be a mandatory
// child (an element that shows its parent's number).
class UnsignedSerialClass : public ElementClassInfo {
public:
    explicit UnsignedSerialClass(bool mandatoryChild)
        : ElementClassInfo(InternationalString(u"Module"), 41, VersionType(), VersionType()),
          m_mandatoryChild(mandatoryChild) {
        appendParameter(std::make_unique<UnsignedIntegerParamInfo>(1001, 0, 0, 0, nullptr, false, false, 0,
                                                                   0xFFFFFFFFu));
        setup();
    }
    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<FireSystemElement> createElement() const override {
        return std::make_unique<CatalogueTestElement>(*this);
    }
    bool isMandatoryChild() const override { return m_mandatoryChild; }

private:
    bool m_mandatoryChild;
};

bool isEmptyNumber(const FireSystemElement& element) {
    return dynamic_cast<const VParam&>(*element.getParam(1001)).isEmpty();
}

class ChangeCounter : public ParamObjectListener {
public:
    void objectParamsChanged(ParamObject&, const VParamKeyList& keys) override {
        ++changes;
        lastKeys = keys;
    }
    int changes = 0;
    VParamKeyList lastKeys;
};

class SerialNumberTest : public ::testing::Test {
protected:
    SerialNumberTest() { m_parentClass.setup(); }

    // A parent device with the number 4711 and the given child below it.
    std::unique_ptr<FireSystemElement> parentWith(std::unique_ptr<FireSystemElement> child) {
        std::unique_ptr<FireSystemElement> parent = m_parentClass.createElement();
        dynamic_cast<IntegerParam&>(*parent->getEditableParam(1001)) = 4711;
        EXPECT_TRUE(parent->addChild(std::move(child)));
        return parent;
    }

    CatalogueTestClass m_parentClass{40, u"Detector"};
    UnsignedSerialClass m_ownNumber{false};
    UnsignedSerialClass m_parentsNumber{true};
};

TEST_F(SerialNumberTest, AnElementShowsItsOwnNumberOrItsParentsWhenItIsAMandatoryChild) {
    std::unique_ptr<FireSystemElement> alone = m_parentsNumber.createElement();
    dynamic_cast<UnsignedIntegerParam&>(*alone->getEditableParam(1001)) = 99u;
    EXPECT_EQ(PeltaSerialNumberExtractor::getDeviceSerialNumber(*alone), 0);  // no parent to show

    std::unique_ptr<FireSystemElement> parent = parentWith(std::move(alone));
    const auto& child = dynamic_cast<const FireSystemElement&>(*parent->getChildAt(0));
    EXPECT_EQ(PeltaSerialNumberExtractor::getDeviceSerialNumber(child), 4711);
    EXPECT_EQ(DeviceDesc::getSerialNumber(child), 99u);  // its own parameter still
    EXPECT_EQ(PeltaSerialNumberExtractor::getDeviceSerialNumber(*parent), 4711);

    const DeviceDesc desc(&child);
    EXPECT_EQ(desc.getClassId(), 41);
    EXPECT_EQ(desc.getSerialNumber(), 99u);
    const DeviceDesc none(static_cast<const FireSystemElement*>(nullptr));
    EXPECT_EQ(none.getClassId(), 0);
    EXPECT_EQ(none.getElementInfo(), nullptr);
}

TEST_F(SerialNumberTest, SettingANumberWritesTheParameterAndNotifiesOnlyOnAChange) {
    for (const ElementClassInfo* info : {static_cast<const ElementClassInfo*>(&m_parentClass),
                                         static_cast<const ElementClassInfo*>(&m_ownNumber)}) {
        std::unique_ptr<FireSystemElement> element = info->createElement();
        ChangeCounter counter;
        element->addParamObjectListener(counter);

        PeltaSerialNumberExtractor::setDeviceSerialNumber(*element, 0);  // already shown: 0
        EXPECT_EQ(counter.changes, 0);
        EXPECT_FALSE(isEmptyNumber(*element));

        PeltaSerialNumberExtractor::setDeviceSerialNumber(*element, 123456);
        EXPECT_EQ(PeltaSerialNumberExtractor::getDeviceSerialNumber(*element), 123456);
        ASSERT_GE(counter.changes, 1);
        EXPECT_EQ(counter.lastKeys, VParamKeyList{VParamKey(1001)});

        counter.changes = 0;
        PeltaSerialNumberExtractor::setDeviceSerialNumber(*element, 123456);
        EXPECT_EQ(counter.changes, 0);

        // 0 empties the parameter; an empty number reads as 0.
        PeltaSerialNumberExtractor::setDeviceSerialNumber(*element, 0);
        EXPECT_TRUE(isEmptyNumber(*element));
        EXPECT_EQ(DeviceDesc::getSerialNumber(*element), 0u);
        EXPECT_GE(counter.changes, 1);
        element->removeParamObjectListener(counter);
    }
}

// Removes the commands at the listed addresses and counts what it was asked.
class RemovingDonor : public DeviceCommandDonor {
public:
    explicit RemovingDonor(std::vector<const TaskInfo*> refused) : m_refused(std::move(refused)) {}
    mutable int asked = 0;

protected:
    bool keepCommand(const TaskInfo* command, const ElementList&, const std::shared_ptr<VConnection>&) const override {
        ++asked;
        return std::find(m_refused.begin(), m_refused.end(), command) == m_refused.end();
    }

private:
    std::vector<const TaskInfo*> m_refused;
};

// Four distinct command descriptors.
const TaskInfo* command(int n) {
    static const std::array<TaskInfoSeparator, 4> commands;
    return &commands[static_cast<std::size_t>(n)];
}

TEST(DeviceCommandDonorTest, RefusedCommandsGoAndTheOthersKeepTheirOrder) {
    CatalogueTestClass info(40, u"Detector");
    info.setup();
    std::unique_ptr<FireSystemElement> element = info.createElement();
    const RemovingDonor donor({command(1), command(3)});

    DeviceCommandDonor::CommandList commands = {command(0), command(1), command(2), command(3)};
    EXPECT_FALSE(donor.updateDeviceCommands(commands, {}, nullptr));  // no elements: nothing asked
    EXPECT_EQ(donor.asked, 0);
    EXPECT_EQ(commands.size(), 4u);

    EXPECT_TRUE(donor.updateDeviceCommands(commands, {element.get()}, nullptr));
    EXPECT_EQ(commands, (DeviceCommandDonor::CommandList{command(0), command(2)}));
    EXPECT_FALSE(donor.updateDeviceCommands(commands, {element.get()}, nullptr));
    EXPECT_EQ(commands.size(), 2u);
}

}  // namespace
