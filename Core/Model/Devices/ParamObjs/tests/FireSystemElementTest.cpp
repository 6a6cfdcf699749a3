#include "Core/Model/Devices/ParamObjs/tests/TestElements.h"
#include "Utils/Model/VParam/IntegerParam.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

AddressType deviceAddress(std::uint32_t device) {
    AddressType address;
    address.setNetworkAddress(1);
    address.setDeviceAddress(device);
    return address;
}

std::unique_ptr<FireSystemElement> makeDevice(const ElementClassInfo& info, std::uint32_t device) {
    std::unique_ptr<FireSystemElement> element = info.createElement();
    element->setAddress(deviceAddress(device));
    return element;
}

std::vector<std::uint32_t> childDeviceAddresses(const FireSystemElement& parent) {
    std::vector<std::uint32_t> addresses;
    for (TreeNode* child : parent.getChildren()) {
        addresses.push_back(dynamic_cast<FireSystemElement&>(*child).getAddress().getDeviceAddress());
    }
    return addresses;
}

TEST(FireSystemElementTest, AnElementIsAParameterObjectOfItsClassAndDescribedByIt) {
    const TestElementClassInfo info(40, u"Detector");
    std::unique_ptr<ParamObject> object = info.createParamObject();
    auto* element = dynamic_cast<FireSystemElement*>(object.get());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(&element->getClassInfo(), &info);
    EXPECT_EQ(&element->getObjClassInfo(), &info);
    EXPECT_EQ(element->getDescriptor(), &info);
    EXPECT_EQ(element->getId(), 40);
    EXPECT_NE(element->getParam(1001), nullptr);
    EXPECT_TRUE(element->getAddress().isEmpty());
    EXPECT_EQ(element->getParentDevice(), nullptr);
}

TEST(FireSystemElementTest, ChildrenStandInAddressOrderAndFollowAChangedAddress) {
    const TestElementClassInfo loopInfo(20, u"Loop");
    const TestElementClassInfo deviceInfo(40);
    std::unique_ptr<FireSystemElement> loop = loopInfo.createElement();
    for (std::uint32_t device : {7u, 2u, 9u, 4u}) {
        ASSERT_TRUE(loop->addChild(makeDevice(deviceInfo, device)));
    }
    EXPECT_EQ(childDeviceAddresses(*loop), (std::vector<std::uint32_t>{2, 4, 7, 9}));

    auto& device4 = dynamic_cast<FireSystemElement&>(*loop->getChildAt(1));
    EXPECT_EQ(device4.getParentDevice(), loop.get());
    device4.setAddress(deviceAddress(8));
    EXPECT_EQ(childDeviceAddresses(*loop), (std::vector<std::uint32_t>{2, 7, 8, 9}));
    EXPECT_EQ(loop->getChildAt(2), &device4);
}

TEST(FireSystemElementTest, ACopyHasTheParametersAndAddressButNoPlaceInTheTree) {
    const TestElementClassInfo info(40);
    auto parent = info.createElement();
    ASSERT_TRUE(parent->addChild(makeDevice(info, 3)));
    auto& child = dynamic_cast<FireSystemElement&>(*parent->getChildAt(0));
    ASSERT_TRUE(child.addChild(makeDevice(info, 1)));
    dynamic_cast<IntegerParam&>(*child.getEditableParam(1001)) = 4711;

    const TreeNode::Owned nodeCopy = child.cloneNode();
    const std::unique_ptr<ParamObject> objectCopy = child.cloneObj();
    for (const FireSystemElement* copy : {dynamic_cast<const FireSystemElement*>(nodeCopy.get()),
                                          dynamic_cast<const FireSystemElement*>(objectCopy.get())}) {
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, &child);
        EXPECT_EQ(&copy->getClassInfo(), &info);
        EXPECT_EQ(copy->getAddress().getDeviceAddress(), 3u);
        EXPECT_EQ(copy->getIntegerParam(1001, -1), 4711);
        EXPECT_EQ(copy->getParentDevice(), nullptr);
        EXPECT_EQ(copy->getChildCount(), 0);
    }

    // The whole subtree, when asked for.
    const TreeNode::Owned treeCopy = child.cloneElementAndChildren();
    ASSERT_EQ(treeCopy->getChildCount(), 1);
    EXPECT_EQ(
        dynamic_cast<const FireSystemElement&>(*treeCopy->getChildAt(0)).getAddress().getDeviceAddress(), 1u);
}

}  // namespace
