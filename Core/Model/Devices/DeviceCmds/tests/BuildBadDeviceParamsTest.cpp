#include "Core/Model/Devices/DeviceCmds/BuildBadDeviceParamsInterface.h"
#include "Core/Model/Devices/ParamObjs/tests/TestElements.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/Objects/AddressParam.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kFlow = 1002;
constexpr std::uint16_t kThreshold = 1003;

// A device with a flow parameter beside the standard address, taking sensors as children.
class DeviceClassInfo : public ElementClassInfo {
public:
    DeviceClassInfo(std::uint16_t id, const char16_t* name, std::uint16_t paramId, int paramNameId)
        : ElementClassInfo(InternationalString(name), id, VersionType(), VersionType()) {
        appendParameter(std::make_unique<IntegerParamInfo>(paramId, 0, paramNameId, 0, u"P", false, false, 0, 100));
        setup();
    }
    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<FireSystemElement> createElement() const override { return std::make_unique<TestElement>(*this); }
    bool isLegalChildType(const ElementClassInfo& child) const override { return &child != this; }
};

AddressType loopAddress(std::uint32_t device, std::uint16_t subDevice = 0) {
    AddressType address;
    address.setNetworkAddress(1);
    address.setSubAddress(2, 1);
    address.setDeviceAddress(device);
    if (subDevice != 0) {
        address.setSubDeviceAddress(subDevice);
    }
    return address;
}

std::unique_ptr<FireSystemElement> addressed(const ElementClassInfo& info, const AddressType& address) {
    std::unique_ptr<FireSystemElement> element = info.createElement();
    element->setAddress(address);
    dynamic_cast<AddressParam&>(*element->getEditableParam(ElementClassInfo::AddressParamId)).setAddress(address);
    return element;
}

// The texts of the report, with their real wording, and the parameter names (registered
// before the classes are built, which read their names then).
std::shared_ptr<MapStringTable> reportTexts() {
    auto texts = std::make_shared<MapStringTable>();
    texts->setString(1031, InternationalString(u"The following parameters (for device %s) are out of range "
                                               u"and will now be set to valid values.\n"));
    texts->setString(1100, InternationalString(u"The following parameters (for device %s) are out of range. "
                                               u"Please use ORV to correct them:\n\n"));
    texts->setString(1069, InternationalString(u"[pages first]\n"));
    texts->setString(1067, InternationalString(u"[cancel drops connection]\n"));
    texts->setString(1068, InternationalString(u"[cancel leaves invalid]\n"));
    texts->setString(242, InternationalString(u" - level %d "));
    texts->setString(3002, InternationalString(u"Flow"));
    texts->setString(3003, InternationalString(u"Threshold"));
    texts->setString(3004, InternationalString(u"Sensitivity"));
    return texts;
}

class BadParamsReportTest : public testing::Test {
protected:
    BadParamsReportTest() : m_texts(reportTexts()), m_scoped(m_texts) {
        auto device = addressed(m_deviceInfo, loopAddress(5));
        EXPECT_TRUE(device->addChild(loopAddress(5, 2), addressed(m_sensorInfo, loopAddress(5, 2))));
        m_device = std::move(device);
    }

    std::shared_ptr<MapStringTable> m_texts;
    ScopedStringTable m_scoped;
    const DeviceClassInfo m_deviceInfo{4100, u"Detector", kFlow, 3002};
    const DeviceClassInfo m_sensorInfo{4101, u"Sensor", kThreshold, 3003};
    std::unique_ptr<FireSystemElement> m_device;
};

// The address is the element class's own parameter: a test class declaring it again is a duplicate.
TEST(BadParamsReportClassesTest, SetUpWithoutADuplicateParameter) {
    AssertionCapture assertions;
    const DeviceClassInfo info{4100, u"Detector", kFlow, 3002};
    EXPECT_EQ(assertions.reports(), std::vector<std::string>{});
    EXPECT_NE(info.getParamInfoById(ElementClassInfo::AddressParamId), nullptr);
}

TEST_F(BadParamsReportTest, EachKindOfKeyGivesItsLine) {
    struct Case {
        const char* what;
        VParamKey key;
        std::u16string line;
    };
    const Case cases[] = {
        {"the device's own parameter", VParamKey(kFlow), u"\tFlow\n"},
        // Only the first id counts when the device has no parameter at the whole path.
        {"a path the device resolves by its first id", VParamKey{kFlow, 7}, u"\tFlow - level 1 \n"},
        {"a child's parameter by its sub-address", VParamKey{5, 2, kThreshold}, u"Sensor\t2\t\tThreshold - level 3 \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BuildBadDeviceParamsInterface report(*m_device, {c.key}, false);
        EXPECT_EQ(std::u16string(report.buildMsgForParams()), c.line);
    }
}

TEST_F(BadParamsReportTest, KeysThatNameNothingAreReportedAndLeftOut) {
    const std::vector<VParamKey> unresolved{
        VParamKey(4242),                // no such parameter
        VParamKey{5, 9, kThreshold},    // no child at sub-address 9
        VParamKey{5, 2},                // ends at the child
        VParamKey{5, 2, 4242},          // the child lacks it
        VParamKey(kThreshold),          // a child's, but the class has no mandatory children
    };
    AssertionCapture assertions;
    std::vector<VParamKey> withOneGood = unresolved;
    withOneGood.insert(withOneGood.begin() + 2, VParamKey(kFlow));
    const BuildBadDeviceParamsInterface report(*m_device, withOneGood, false);
    EXPECT_EQ(std::u16string(report.buildMsgForParams()), u"\tFlow\n");
    EXPECT_EQ(assertions.count(), unresolved.size());

    // Nothing resolved: the heading alone.
    const BuildBadDeviceParamsInterface headingOnly(*m_device, unresolved, true);
    EXPECT_EQ(std::u16string(headingOnly.buildMessage(false)),
              u"The following parameters (for device G0.P0.1.005 Detector) are out of range. "
              u"Please use ORV to correct them:\n\n");
}

// A class whose elements must have a child of it.
class MandatoryHeadInfo : public DeviceClassInfo {
public:
    MandatoryHeadInfo() : DeviceClassInfo(4102, u"Head", kSensitivity, 3004) {}
    bool isMandatoryChild() const override { return true; }

    static constexpr std::uint16_t kSensitivity = 1004;
};

TEST_F(BadParamsReportTest, AParameterOfAMandatoryChildIsFoundThroughTheFirstChild) {
    const MandatoryHeadInfo headInfo;
    DeviceClassInfo aspirator(4103, u"Aspirator", kFlow, 3002);
    aspirator.updateChildrenList({&headInfo});
    ASSERT_TRUE(aspirator.hasMandatoryChildren());
    auto device = addressed(aspirator, loopAddress(6));
    ASSERT_TRUE(device->addChild(loopAddress(6, 1), addressed(headInfo, loopAddress(6, 1))));

    const BuildBadDeviceParamsInterface report(*device, {VParamKey(MandatoryHeadInfo::kSensitivity), VParamKey(kFlow)},
                                               false);
    EXPECT_EQ(std::u16string(report.buildMsgForParams()), u"\tSensitivity\n\tFlow\n");
}

TEST_F(BadParamsReportTest, CorrectingSaysWhatACancelDoes) {
    const std::u16string heading = u"The following parameters (for device G0.P0.1.005 Detector) are out of range and will "
                                   u"now be set to valid values.\n[pages first]\n";
    for (bool drop : {true, false}) {
        SCOPED_TRACE(drop);
        const BuildBadDeviceParamsInterface report(*m_device, {VParamKey(kFlow)}, drop);
        EXPECT_EQ(std::u16string(report.buildMessage(true)),
                  heading + (drop ? u"[cancel drops connection]\n" : u"[cancel leaves invalid]\n") + u"\tFlow\n");
    }
}

TEST_F(BadParamsReportTest, ATranslationWhoseInsertDoesNotFitIsShownAsItStands) {
    m_texts->setString(1100, InternationalString(u"Device %d is out of range:\n"));
    const BuildBadDeviceParamsInterface report(*m_device, {VParamKey(kFlow)}, false);
    EXPECT_EQ(std::u16string(report.buildMessage(false)), u"Device %d is out of range:\n\tFlow\n");
}

}  // namespace
