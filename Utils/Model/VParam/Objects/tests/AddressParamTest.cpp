#include "Utils/Model/VParam/Objects/AddressException.h"
#include "Utils/Model/VParam/Objects/AddressParam.h"
#include "Utils/Model/VParam/Objects/SiteAddressManager.h"
#include "Utils/Model/VParam/Objects/tests/MakeAddress.h"

#include <gtest/gtest.h>

namespace {

struct CountingListener : VParamListener {
    void paramChanged(VParam&) override { ++calls; }
    int calls = 0;
};

TEST(AddressParamTest, DisplayTextOfTheWholeAddressWithAndWithoutSite) {
    const AddressParamInfo info(40, 0, 0, u"Address", false, false);
    AddressType address = makeAddress({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(AddressParam::stringFromAddressType(address, false), u"G2.P3.4.005.06");
    const std::uint32_t site = SiteAddressManager::getReference().allocateIdForAbbrev(u"NW1");
    address.setSiteAddress(static_cast<std::uint16_t>(site));
    AddressParam param(info, address, 0);
    EXPECT_EQ(param.toString(), u"NW1.G2.P3.4.005.06");
    EXPECT_EQ(AddressParam::stringFromAddressType(address, false), u"G2.P3.4.005.06");

    AddressType siteOnly;
    siteOnly.setSiteAddress(static_cast<std::uint16_t>(site));
    EXPECT_EQ(AddressParam::stringFromAddressType(siteOnly, true), u"NW1");
    EXPECT_EQ(AddressParam::stringFromAddressType(siteOnly, false), u"");
    EXPECT_EQ(AddressParam::stringFromAddressType(makeAddress({1, 2, 3, 4, 7, 3}), false), u"G2.P3.4.007.03");

    const AddressType read = AddressParam::addressTypeFromString(u"nw1.G2.P3.4.5.6", 4, true);
    EXPECT_EQ(read.getSiteAddress(), site);
    EXPECT_EQ(read.getSubDeviceAddress(), 6);
}

TEST(AddressParamTest, ParsingSkipsItemsWithoutDigitsAndToldListenersOnce) {
    const AddressParamInfo info(40, 0, 0, u"Address", false, false, 4);
    const std::unique_ptr<VParam> created = info.createParam();
    auto& param = dynamic_cast<AddressParam&>(*created);
    EXPECT_EQ(param.getBaseLevel(), 4);
    CountingListener listener;
    param.addVParamListener(listener);
    EXPECT_TRUE(param.fromString(u"p3.x.4.5"));
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(param.getNodeAddress(), 3);
    EXPECT_EQ(param.getSubNodeAddress(), 4);
    EXPECT_EQ(param.getDeviceAddress(), 5u);
    EXPECT_EQ(param.toString(), u"P3.4.005");
    EXPECT_THROW(param.fromString(u"P300"), InvalidAddressException);
    param.removeVParamListener(listener);
}

TEST(AddressParamTest, AssignComparesRelativelyAndBaseLevelChangesAreQuiet) {
    const AddressParamInfo info(40, 0, 0, u"Address", false, false);
    AddressParam target(info, makeAddress({1, 2, 3}), 0);
    AddressType noNetwork = makeAddress({9, 2, 3});
    noNetwork.clipMax(AddressType::GroupAddressField);
    const AddressParam source(info, noNetwork, 0);
    EXPECT_FALSE(target.assign(source, true));
    EXPECT_FALSE(target.updateBaseLevel(0));
    EXPECT_TRUE(target.updateBaseLevel(2));
    EXPECT_TRUE(target.clear());
    EXPECT_FALSE(target.clear());
    EXPECT_TRUE(target.updateAddress(makeAddress({1})));
    EXPECT_FALSE(target.updateAddress(makeAddress({1})));
}

TEST(AddressParamTest, RelativeTextAndBuildingFromAContainer) {
    const AddressParamInfo info(40, 0, 0, u"Address", false, false, 3);
    const AddressType container = makeAddress({1, 2, 3});
    AddressParam param(info, makeAddress({1, 2, 3, 4, 5}), 3);
    EXPECT_EQ(param.relativeAddressToString(container), u"4.005");
    EXPECT_TRUE(param.relativeAddressFromString(container, u"6.7"));
    EXPECT_EQ(param.getSubNodeAddress(), 6);
    EXPECT_EQ(param.getDeviceAddress(), 7u);

    AddressParam element(info, makeAddress({0, 0, 0, 8, 9}), 3);
    element.setBaseAddr(makeAddress({1, 2, 3}));
    EXPECT_EQ(element.getAddressRef().getNodeAddress(), 3);
    EXPECT_EQ(element.getAddressRef().getSubNodeAddress(), 8);
    EXPECT_EQ(element.getAddressRef().getDeviceAddress(), 9u);
}

TEST(AddressParamTest, DescriptionDumpAndTheSharedDescription) {
    const AddressParamInfo& shared = AddressParam::getUnassociatedAddressParamInfo();
    EXPECT_EQ(shared.getId(), 16);
    EXPECT_EQ(shared.serializeToXML(-1), u"VParamInfo::BaseAddressParamInfo::Address");
    // Only the most derived description writes the element; neither adds a body.
    const std::string element = shared.serializeToXML(128 + 1).toUtf8();
    EXPECT_EQ(element.rfind("\t<Param Type=\"Address\" ", 0), 0u) << element;
    EXPECT_EQ(element.find("<Param", 2), std::string::npos) << element;
    EXPECT_EQ(element.substr(element.size() - 10), "\t</Param>\n") << element;
}

}  // namespace
