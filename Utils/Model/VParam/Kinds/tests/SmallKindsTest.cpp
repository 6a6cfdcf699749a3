#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <net/if.h>

#include <limits>

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/VParam/FormatException.h"
#include "Utils/Model/VParam/Kinds/BaseAddressParam.h"
#include "Utils/Model/VParam/Kinds/BitVectorParam.h"
#include "Utils/Model/VParam/Kinds/DynamicAddress.h"
#include "Utils/Model/VParam/Kinds/IPAddressParam.h"
#include "Utils/Model/VParam/Kinds/UnsignedIntegerParam.h"
#include "Utils/Model/VParam/Kinds/VersionAndBuildParam.h"
#include "Utils/Model/VParam/RangeExceptions.h"
#include "Utils/Model/VParam/VParamVisitor.h"

namespace {

class CountingListener : public VParamListener {
public:
    void paramChanged(VParam&) override { ++count; }
    int count = 0;
};

class SmallKindsTest : public ::testing::Test {
protected:
    ScopedStringTable m_texts{makeEnglishCoreStringTable()};
};

TEST_F(SmallKindsTest, UnsignedTextIsStrictDecimal) {
    struct Case {
        const char16_t* text;
        std::uint32_t value;
    };
    const Case good[] = {{u"", 0}, {u"  42", 42}, {u"12 34", 12}, {u"4294967295", 4294967295U}};
    for (const Case& c : good) {
        SCOPED_TRACE("input \"" + toUtf8(c.text) + '"');
        EXPECT_EQ(UnsignedIntegerParam::unsignedIntFromString(c.text), c.value);
    }
    EXPECT_THROW(UnsignedIntegerParam::unsignedIntFromString(u"12a"), FormatException);
    EXPECT_THROW(UnsignedIntegerParam::unsignedIntFromString(u"+1"), FormatException);
    EXPECT_THROW(UnsignedIntegerParam::unsignedIntFromString(u"4294967296"), UnsignedIntegerRangeException);
    EXPECT_THROW(UnsignedIntegerParam::unsignedIntFromString(u"99999999999999999999"), UnsignedIntegerRangeException);
    EXPECT_THROW(UnsignedIntegerParam::unsignedIntFromString(u"-1"), UnsignedIntegerRangeException);
    EXPECT_THROW(UnsignedIntegerParam::unsignedIntFromString(u" -0"), UnsignedIntegerRangeException);
}

TEST_F(SmallKindsTest, UnsignedParameterLimitsAndCopies) {
    const UnsignedIntegerParamInfo info(600, 5, 0, 0, u"Counter", false, false, 1, 100);
    UnsignedIntegerParam param(info, 5);
    EXPECT_THROW(param.fromString(u"101"), UnsignedIntegerRangeException);
    EXPECT_THROW(param.fromString(u"-3"), UnsignedIntegerRangeException);
    EXPECT_EQ(param.getValue(), 5U);
    EXPECT_TRUE(param.fromString(u"100"));
    EXPECT_EQ(param.toString(), u"100");
    EXPECT_EQ(UnsignedIntegerParam(info, 500).getValue(), 100U);  // reported, clipped
    const auto copy = param.clone();
    EXPECT_TRUE(*copy == param);
    EXPECT_FALSE(copy->hasListeners());
    EXPECT_EQ(param.getMaxFieldLength(), 10);
    const auto& all = UnsignedIntegerParam::getUnassociatedUnsignedIntegerParamInfo();
    EXPECT_EQ(UnsignedIntegerParam(all, 4294967295U).getValueAsLong(), -1);
    EXPECT_EQ(info.serializeToXML(0), u"\t<Min>1</Min>\n\t<Max>100</Max>\n\t<InitialValue>5</InitialValue>\n");
}

TEST_F(SmallKindsTest, IpAddressTextAndBytes) {
    const auto& info = IPAddressParam::getUnassociatedIPAddressParamInfo();
    IPAddressParam param(info);
    EXPECT_TRUE(param.isEmpty());
    EXPECT_EQ(param.toString(), u"");
    EXPECT_TRUE(param.fromString(u"1.0.0.127"));
    EXPECT_EQ(param.getAddressByte(0), 1);
    EXPECT_EQ(param.getAddressByte(3), 127);
    EXPECT_EQ(param.getLastAddressByte(), 127);
    EXPECT_EQ(param.toString(), u"1.0.0.127");
    EXPECT_EQ(param.getAddressByte(4), 0);  // reported
    param.setAddressByte(1, 168);
    EXPECT_EQ(param.toString(), u"1.168.0.127");
    EXPECT_TRUE(param.fromString(u""));
    EXPECT_TRUE(param.isEmpty());
    EXPECT_EQ(param.getMaxFieldLength(), 15);
    std::uint32_t dot = u'.';
    EXPECT_TRUE(info.createValidator()->isInputCharAcceptable(dot, 0, u"10", 2));
}

TEST_F(SmallKindsTest, UnreadableIpTextIsRefusedNeverBroadcast) {
    IPAddressParam param(IPAddressParam::getUnassociatedIPAddressParamInfo(), "10.0.0.1");
    for (const char16_t* text : {u"not an address", u"abc", u"256.1.1.1", u"1.2.3.4.5", u"10.0.0.", u"10.0.0.1 ",
                                 u"10.0.0.1 junk", u"08.1.1.1", u"１.2.3.4"}) {
        EXPECT_THROW(param.fromString(text), FormatException) << InternationalString(text).toUtf8();
    }
    EXPECT_EQ(param.toString(), u"10.0.0.1");
    EXPECT_TRUE(param.fromString(u"255.255.255.255"));  // the broadcast address itself is an address
    EXPECT_EQ(param.toString(), u"255.255.255.255");
    EXPECT_TRUE(IPAddressParam::isOnSameSubnet(IPAddressParam::ipAddressFromString(u"192.168.1.7"),
                                               IPAddressParam::ipAddressFromString(u"192.168.1.200"),
                                               IPAddressParam::ipAddressFromString(u"255.255.255.0")));
}

TEST_F(SmallKindsTest, ShortAndNumericIpFormsReadAsTheSocketsLibraryReadsThem) {
    struct Case {
        const char16_t* text;
        const char16_t* shown;
    };
    const Case cases[] = {{u"192.168.1.20", u"192.168.1.20"}, {u"10.1", u"10.0.0.1"},
                          {u"0x7f.1", u"127.0.0.1"},          {u"010.0.0.1", u"8.0.0.1"},
                          {u"10.0.258", u"10.0.1.2"},         {u"3232235777", u"192.168.1.1"}};
    for (const Case& c : cases) {
        EXPECT_EQ(IPAddressParam::stringFromIpAddress(IPAddressParam::ipAddressFromString(c.text)), c.shown)
            << InternationalString(c.text).toUtf8();
    }
    IPAddressParam param(IPAddressParam::getUnassociatedIPAddressParamInfo(), "192.168.1.20");
    EXPECT_EQ(param.getAddressByte(0), 192);
    param.setAddressByte(3, 21);
    EXPECT_EQ(param.toString(), u"192.168.1.21");
    EXPECT_FALSE(IPAddressParam::isOnSameSubnet(IPAddressParam::ipAddressFromString(u"192.168.1.20"),
                                                IPAddressParam::ipAddressFromString(u"192.168.2.20"),
                                                IPAddressParam::ipAddressFromString(u"255.255.255.0")));
}

TEST_F(SmallKindsTest, UnreadableInitialIpTextIsReportedAndEmpty) {
    const IPAddressParamInfo info(602, "no address", 0, 0, u"Gateway", false, false);
    ScopedLogCapture asserts(getAssertionLogger());
    const auto made = info.createParam();
    EXPECT_TRUE(made->isEmpty());
    EXPECT_EQ(asserts.getMessages().size(), 1U);
    const IPAddressParamInfo good(603, "10.1", 0, 0, u"Gateway", false, false);
    EXPECT_EQ(good.createParam()->toString(), u"10.0.0.1");
}

TEST_F(SmallKindsTest, LoopbackInterfaceIsFound) {
    IPAddressParam loopback(IPAddressParam::getUnassociatedIPAddressParamInfo(), "127.0.0.1");
    bool dhcp = true;
    InternationalString address;
    InternationalString mask;
    InternationalString gateway;
    EXPECT_TRUE(loopback.getInterfaceConfiguration(dhcp, address, mask, gateway));
    EXPECT_EQ(address, u"127.0.0.1");
    EXPECT_TRUE(dhcp);  // only the address is given for the loopback
}

TEST_F(SmallKindsTest, LoopbackAddressIsPermanentNotLeased) {
    in_addr loopback{};
    ASSERT_EQ(inet_aton("127.0.0.1", &loopback), 1);
    const unsigned int index = if_nametoindex("lo");
    ASSERT_NE(index, 0U);
    EXPECT_FALSE(isDynamicIPv4Address(index, loopback.s_addr));
    in_addr absent{};
    ASSERT_EQ(inet_aton("127.0.0.2", &absent), 1);
    EXPECT_FALSE(isDynamicIPv4Address(index, absent.s_addr));
    EXPECT_FALSE(isDynamicIPv4Address(0xFFFFFFU, loopback.s_addr));
}

TEST_F(SmallKindsTest, OwnAdapterAddressLeadsToItsAdapter) {
    bool dhcp = false;
    InternationalString address;
    InternationalString mask;
    InternationalString gateway;
    if (!IPAddressParam::getIPConfiguration(dhcp, address, mask, gateway)) {
        GTEST_SKIP() << "no Ethernet adapter with an IPv4 address";
    }
    EXPECT_EQ(IPAddressParam::getHostIPAddressAsString(), address);
    IPAddressParam own(IPAddressParam::getUnassociatedIPAddressParamInfo());
    ASSERT_TRUE(own.fromString(address.c_str()));
    InternationalString foundAddress;
    InternationalString foundMask;
    EXPECT_TRUE(own.getInterfaceConfiguration(dhcp, foundAddress, foundMask, gateway));
    EXPECT_EQ(foundAddress, address);
    EXPECT_EQ(foundMask, mask);
}

TEST_F(SmallKindsTest, BitVectorInitialBitsStartParametersAndAreDescribed) {
    const BitVectorParamInfo initial(604, 0, 0, BitVectorParamInfo::buildBitVectorFromMask(5, 4), u"Sources", false,
                                     false);
    EXPECT_EQ(initial.getSize(), 4);
    EXPECT_EQ(initial.createParam()->toString(), u"1010");
    EXPECT_EQ(initial.serializeToXML(0), u"\t<Size>4</Size>\n\t<InitialValue>1010</InitialValue>\n");
    EXPECT_EQ(initial.clone()->createParam()->toString(), u"1010");
    const BitVectorParamInfo none(605, 0, 0, 3, u"Sources", false, false);
    EXPECT_EQ(none.createParam()->toString(), u"000");
    EXPECT_EQ(none.serializeToXML(0), u"\t<Size>3</Size>\n\t<InitialValue></InitialValue>\n");
}

TEST_F(SmallKindsTest, BitVectorTextShiftsAndEmptiness) {
    const BitVectorParamInfo info(601, 0, 0, 8, u"Channels", false, false);
    BitVectorParam bits(info);
    EXPECT_TRUE(bits.isEmpty());
    CountingListener listener;
    bits.addVParamListener(listener);
    bits.setBitEnable(2, true);
    EXPECT_FALSE(bits.isEmpty());
    EXPECT_EQ(bits.toString(), u"00100000");
    bits.shiftRight(3);
    EXPECT_EQ(bits.toString(), u"00000100");
    bits.shiftLeft(5);
    EXPECT_EQ(bits.toString(), u"10000000");
    EXPECT_FALSE(bits.isBitEnable(9));  // reported
    bits.setBitEnable(-1, true);        // reported, nothing changes
    EXPECT_EQ(bits.getCount(), 1);
    const int before = listener.count;
    EXPECT_TRUE(bits.resetToInitialValue());
    EXPECT_TRUE(bits.isEmpty());
    EXPECT_EQ(listener.count, before + 1);
    EXPECT_TRUE(bits.fromString(u"1101"));
    EXPECT_EQ(bits.toString(), u"11010000");
    EXPECT_TRUE(bits.setValue(0x81U));
    EXPECT_EQ(bits.toString(), u"10000001");
    EXPECT_EQ(BitVectorParamInfo::convertToMask(bits.getValue()), 0x81U);
    bits.removeVParamListener(listener);
    EXPECT_EQ(bits.getMaxFieldLength(), 8);
}

TEST_F(SmallKindsTest, BitVectorOrderClearFirstThenShorterFirst) {
    const BitVectorParamInfo four(602, 0, 0, 4, nullptr, false, false);
    BitVectorParam a(four);
    BitVectorParam b(four);
    b.setBitEnable(1, true);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_EQ(BitVectorParamInfo::buildBitVectorFromMask(0b101, 3), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(BitVectorParamInfo::buildBitVectorFromMask(1, 40).size(), 32U);
}

TEST_F(SmallKindsTest, VersionAndBuildTextOrderAndEmptiness) {
    const auto& info = VersionAndBuildParam::getUnassociatedVersionParamInfo();
    EXPECT_EQ(info.getId(), 14);
    VersionAndBuildParam a(info, 1, 2, 3, 0);
    VersionAndBuildParam b(info, 1, 2, 3, 7);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a < b);
    EXPECT_EQ(a.toString(), u"1.02.03");
    EXPECT_EQ(b.toString(), u"1.02.03-7");
    EXPECT_TRUE(VersionAndBuildParam(info).isEmpty());
    EXPECT_EQ(VersionAndBuildParam(info).toString(), u"");

    VersionAndBuildParam parsed(info);
    EXPECT_TRUE(parsed.fromString(u"2.01.05-42"));
    EXPECT_EQ(parsed.getBuild(), 42U);
    EXPECT_EQ(parsed.getMajorVersion(), 2U);
    EXPECT_THROW(parsed.fromString(u"2.01.05-x"), FormatException);
    EXPECT_EQ(parsed.getBuild(), 42U);
    EXPECT_TRUE(parsed.clear());
    EXPECT_TRUE(parsed.isEmpty());
    EXPECT_EQ(parsed.getMaxFieldLength(), 15);

    // The result tells whether the value changed, the build included.
    VersionAndBuildParam held(info, 1, 2, 3, 45);
    CountingListener buildListener;
    held.addVParamListener(buildListener);
    EXPECT_FALSE(held.fromString(u"1.2.3-45"));
    EXPECT_EQ(buildListener.count, 0);
    EXPECT_TRUE(held.fromString(u"1.2.3"));
    EXPECT_EQ(held.getBuild(), 0U);
    EXPECT_EQ(buildListener.count, 1);
    EXPECT_FALSE(held.fromString(u"1.2.3"));
    held.removeVParamListener(buildListener);

    CountingListener listener;
    a.addVParamListener(listener);
    EXPECT_TRUE(a.assign(b, true));
    EXPECT_EQ(listener.count, 1);
    EXPECT_TRUE(a == b);
    a.removeVParamListener(listener);
}

TEST_F(SmallKindsTest, VisitsFallBackToTheGeneralKinds) {
    struct Seen : VParamVisitor {
        void visitIntegerParam(IntegerParam&) override { ++integers; }
        void visitVersionParam(VersionParam&) override { ++versions; }
        int integers = 0;
        int versions = 0;
    } seen;
    IPAddressParam ip(IPAddressParam::getUnassociatedIPAddressParamInfo());
    VersionAndBuildParam version(VersionAndBuildParam::getUnassociatedVersionParamInfo());
    ip.accept(seen);
    version.accept(seen);
    EXPECT_EQ(seen.integers, 1);
    EXPECT_EQ(seen.versions, 1);
}

}  // namespace

namespace {

// The element model's address descriptions build on this one.
class TestAddressParamInfo : public BaseAddressParamInfo {
public:
    TestAddressParamInfo() : BaseAddressParamInfo("TestAddressParamInfo", 606, 0, 0, u"Where", false, false) {}
    std::unique_ptr<VParamInfo> clone() const override { return std::make_unique<TestAddressParamInfo>(*this); }

protected:
    std::unique_ptr<VParam> createInitialParam() const override { return nullptr; }
};

TEST(BaseAddressParamInfo, DescribesItsTypeWord) {
    const TestAddressParamInfo info;
    EXPECT_EQ(info.serializeToXML(-1), u"VParamInfo::BaseAddressParamInfo");
    EXPECT_EQ(info.serializeToXML(0), u"");
}

}  // namespace

