#include "Core/Model/Devices/ParamObjs/DeviceDeserializationException.h"
#include "Core/Model/Devices/ParamObjs/DeviceSerializationException.h"
#include "Core/Model/Devices/ParamObjs/UnexpectedDeviceException.h"
#include "Core/Model/Devices/ParamObjs/tests/TestElements.h"
#include "Utils/Model/VParam/Objects/AddressParam.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A detector of type 40, version 1.02.03, whose standard address parameter the test sets.
class AddressedClassInfo : public ElementClassInfo {
public:
    AddressedClassInfo() : ElementClassInfo(InternationalString(u"Detector"), 40, VersionType(1, 2, 3), VersionType(1, 2, 3)) {
        setup();
    }
    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<FireSystemElement> createElement() const override { return std::make_unique<TestElement>(*this); }
};

AddressType loopDevice(std::uint32_t loop, std::uint32_t device) {
    AddressType address;
    address.setNetworkAddress(1);
    address.setSubAddress(2, loop);
    address.setDeviceAddress(device);
    return address;
}

std::unique_ptr<FireSystemElement> addressedDetector(const AddressedClassInfo& info, const AddressType& address) {
    std::unique_ptr<FireSystemElement> element = info.createElement();
    element->setAddress(address);
    dynamic_cast<AddressParam&>(*element->getEditableParam(ElementClassInfo::AddressParamId)).setAddress(address);
    return element;
}

bool endsWith(const InternationalString& text, std::u16string_view tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The address parameter is the element class's own: a class declaring it again is a duplicate.
TEST(DeviceSerializationExceptionTest, TheTestClassSetsUpWithoutADuplicateParameter) {
    AssertionCapture assertions;
    const AddressedClassInfo info;
    EXPECT_EQ(assertions.reports(), std::vector<std::string>{});
    EXPECT_NE(info.getParamInfoById(ElementClassInfo::AddressParamId), nullptr);
}

TEST(DeviceSerializationExceptionTest, TheMessageNamesAddressTypeVersionAndOptionallyTheCommand) {
    const AddressedClassInfo info;
    const AddressType address = loopDevice(3, 17);
    const std::unique_ptr<FireSystemElement> element = addressedDetector(info, address);
    const InternationalString addressText = BaseDeviceSerializationException::getAddressString(*element);
    ASSERT_FALSE(addressText.empty());
    const InternationalString typeText = u" (" + TypeVer(40, VersionType(1, 2, 3)).getString() + u")";

    const DeviceDeserializationException plain(*element);
    EXPECT_EQ(plain.getMessageAsString(), addressText + typeText);
    EXPECT_EQ(plain.getTypeVer(), TypeVer(40, VersionType(1, 2, 3)));
    EXPECT_EQ(plain.getAddress(), address);
    EXPECT_EQ(std::u16string_view(plain.getExceptionName()), u"AddressException");

    const DeviceDeserializationException withCommand(*element, 11861);
    EXPECT_EQ(withCommand.getMessageAsString(), addressText + typeText + u" - 11861");
    // A failure without a message id is reported as command 0xFFFF.
    const DeviceSerializationException writing(*element, 0xFFFF);
    EXPECT_TRUE(endsWith(writing.getMessageAsString(), u") - 65535"));

    const DeviceDeserializationException fromStream(TypeVer(40, VersionType(1, 2, 3)), address, 416);
    EXPECT_EQ(fromStream.getMessageAsString(),
              BaseDeviceSerializationException::getAddressString(address) + typeText + u" - 416");
}

TEST(DeviceSerializationExceptionTest, AnElementWithoutAddressParameterHasNoAddressText) {
    const TestElementClassInfo info(40);
    std::unique_ptr<FireSystemElement> element = info.createElement();
    element->setAddress(loopDevice(1, 2));
    const DeviceDeserializationException exception(*element);
    EXPECT_EQ(exception.getMessageAsString().substr(0, 2), u" (");
    EXPECT_TRUE(endsWith(exception.getMessageAsString(), u")"));
    EXPECT_EQ(exception.getAddress(), loopDevice(1, 2));
}

TEST(DeviceSerializationExceptionTest, TheElementsAddressIsShownWholeWhateverItsParametersBaseLevel) {
    const AddressedClassInfo info;
    const std::unique_ptr<FireSystemElement> element = addressedDetector(info, loopDevice(3, 17));
    auto& param = dynamic_cast<AddressParam&>(*element->getEditableParam(ElementClassInfo::AddressParamId));
    const InternationalString whole = BaseDeviceSerializationException::getAddressString(*element);
    EXPECT_EQ(whole, AddressParam::stringFromAddressType(loopDevice(3, 17), false));
    param.setBaseLevel(2);
    EXPECT_EQ(BaseDeviceSerializationException::getAddressString(*element), whole);
    // The parameter itself keeps its base level.
    EXPECT_EQ(param.getBaseLevel(), 2);
}

TEST(DeviceSerializationExceptionTest, AnUnexpectedDeviceSaysSoAndIsCaughtAsAReadingFailure) {
    const AddressedClassInfo info;
    const std::unique_ptr<FireSystemElement> element = addressedDetector(info, loopDevice(3, 17));
    try {
        throw UnexpectedDeviceException(*element);
    } catch (const DeviceDeserializationException& caught) {
        EXPECT_TRUE(endsWith(caught.getMessageAsString(), u"), Unexpected device encountered."));
        // Copies carry everything the original holds.
        const DeviceDeserializationException copy = caught;
        EXPECT_EQ(copy.getMessageAsString(), caught.getMessageAsString());
        EXPECT_EQ(copy.getTypeVer(), caught.getTypeVer());
        EXPECT_EQ(copy.getAddress(), caught.getAddress());
    }
}

}  // namespace
