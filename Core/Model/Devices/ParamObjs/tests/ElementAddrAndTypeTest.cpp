#include "Core/Model/Devices/ParamObjs/tests/TestElements.h"
#include "Utils/Model/VParam/Objects/AddressParam.h"
#include "Utils/Model/VParam/Objects/AddressParamInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An element with an address parameter that may hold elements of its own class.
class AddressedNestingInfo : public ElementClassInfo {
public:
    AddressedNestingInfo() : ElementClassInfo(InternationalString(u"Panel"), 4200, VersionType(), VersionType()) {
        appendParameter(std::make_unique<AddressParamInfo>(501, 0, 0, u"Address", false, false));
        setup();
    }
    const char16_t* getSerializationName() const override { return getName(); }
    std::unique_ptr<FireSystemElement> createElement() const override { return std::make_unique<TestElement>(*this); }
    bool isLegalChildType(const ElementClassInfo& child) const override { return &child == this; }
};

// Without a network part: the group is the address's highest level.
AddressType groupAddress(std::uint16_t group, std::uint16_t node = 0) {
    AddressType address;
    address.setGroupAddress(group);
    if (node != 0) {
        address.setNodeAddress(node);
    }
    return address;
}

std::unique_ptr<FireSystemElement> addressed(const ElementClassInfo& info, const AddressType& address) {
    std::unique_ptr<FireSystemElement> element = info.createElement();
    element->setAddress(address);
    dynamic_cast<AddressParam&>(*element->getEditableParam(501)).setAddress(address);
    return element;
}

TEST(ElementAddrAndTypeTest, TheAddressIsShownOnlyInATreeOrSiteAndNotAtTheRootsOwnLevel) {
    const AddressedNestingInfo info;
    // Alone, neither in a tree nor in a site: the class name only.
    EXPECT_EQ(std::u16string(addressed(info, groupAddress(3, 7))->getAddrAndType()), u"Panel");

    // A site address is enough to show the address.
    AddressType inSite = groupAddress(3, 7);
    inSite.setSiteAddress(4);
    const std::u16string sited = addressed(info, inSite)->getAddrAndType();
    EXPECT_NE(sited, u"Panel");
    EXPECT_TRUE(sited.ends_with(u" Panel"));

    // Below a root at group level the group is the root's own: shown from the node level.
    auto root = addressed(info, groupAddress(3));
    ASSERT_TRUE(root->addChild(groupAddress(3, 7), addressed(info, groupAddress(3, 7))));
    const auto& child = dynamic_cast<const FireSystemElement&>(*root->getChildAt(0));
    const std::u16string belowRoot = child.getAddrAndType();
    EXPECT_TRUE(belowRoot.ends_with(u" Panel"));
    EXPECT_EQ(belowRoot.find(u"G3"), std::u16string::npos) << std::string(belowRoot.begin(), belowRoot.end());
    // Below a root at network level the group is shown: the network never is.
    AddressType network;
    network.setNetworkAddress(1);
    AddressType inNetwork = groupAddress(3, 7);
    inNetwork.setNetworkAddress(1);
    auto networkRoot = addressed(info, network);
    ASSERT_TRUE(networkRoot->addChild(inNetwork, addressed(info, inNetwork)));
    EXPECT_EQ(std::u16string(dynamic_cast<const FireSystemElement&>(*networkRoot->getChildAt(0)).getAddrAndType()),
              u"G3.P7 Panel");
    // The rule holds for the root too: its own level is left out.
    const std::u16string rootText = root->getAddrAndType();
    EXPECT_TRUE(rootText.ends_with(u" Panel"));
    EXPECT_EQ(rootText.find(u"G3"), std::u16string::npos);
}

}  // namespace
