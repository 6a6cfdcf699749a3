#include "Utils/Model/VParam/Objects/AddressException.h"
#include "Utils/Model/VParam/Objects/AddressText.h"
#include "Utils/Model/VParam/Objects/AddressType.h"
#include "Utils/Model/VParam/Objects/SiteAddressManager.h"
#include "Utils/Model/VParam/Objects/tests/MakeAddress.h"

#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string messageOf(const BaseException& exception) { return InternationalString(exception.getMessage()).toUtf8(); }

StreamBytes bytesOf(const SendStream& stream) {
    RecvStream copy(stream, -1);
    StreamBytes bytes(static_cast<std::size_t>(copy.getSize()));
    if (!bytes.empty()) {
        copy.retrieveData(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    }
    return bytes;
}

TEST(AddressTypeTest, AClearedAddressIsEmptyAndAppendingFillsTheLevelsFromTheTop) {
    AddressType address;
    EXPECT_TRUE(address.isEmpty());
    EXPECT_EQ(address.getMinLevel(), 6);
    EXPECT_EQ(address.getMaxLevel(), 0);
    EXPECT_EQ(address.getLowestAddressElem(), 0xFFFFFFFFu);
    address.append(1);
    EXPECT_EQ(address.getNetworkAddress(), 1);
    for (std::uint32_t value : {2u, 3u, 4u, 5u, 6u}) {
        address.append(value);
    }
    EXPECT_EQ(address.getSubDeviceAddress(), 6);
    EXPECT_EQ(address.getDeviceAddress(), 5u);
    try {
        address.append(7);
        FAIL() << "appended below the sub-device";
    } catch (const InvalidAddressException& exception) {
        EXPECT_THAT(messageOf(exception), ::testing::EndsWith("\tAddress element too low"));
        EXPECT_EQ(InternationalString(exception.getExceptionName()), u"AddressException");
    }
}

TEST(AddressTypeTest, AByteLevelOf256IsRefusedAndChangesNothing) {
    AddressType address = makeAddress({1, 2});
    const AddressType before = address;
    EXPECT_THROW(address.setNodeAddress(256), InvalidAddressException);
    EXPECT_TRUE(address.isIdentical(before));
    try {
        address.getSubAddress(7);
        FAIL();
    } catch (const InvalidAddressException& exception) {
        EXPECT_THAT(messageOf(exception), ::testing::EndsWith("\tInvalid address element 7"));
    }
}

TEST(AddressTypeTest, EqualityIgnoresLevelsAboveTheShorterAddress) {
    AddressType a = makeAddress({1, 2, 3});
    AddressType b = makeAddress({9, 2, 3});
    EXPECT_FALSE(a.isIdentical(b));
    EXPECT_FALSE(a == b);
    AddressType noNetwork = b;
    noNetwork.clipMax(AddressType::GroupAddressField);
    EXPECT_TRUE(a == noNetwork);
    EXPECT_FALSE(a.isIdentical(noNetwork));
}

TEST(AddressTypeTest, ContainersSortBeforeTheirElementsAndSitesComparedSigned) {
    const AddressType container = makeAddress({1, 0, 2});
    const AddressType device = makeAddress({1, 0, 2, 0, 5});
    EXPECT_TRUE(container < device);
    EXPECT_FALSE(device < container);
    EXPECT_TRUE(container.contains(device));
    EXPECT_FALSE(device.contains(container));
    EXPECT_EQ(container.getMinMatchLevel(device), 3);
    EXPECT_EQ(makeAddress({1, 0, 7}).getMinMatchLevel(device), 4) << "they part at the node";
    EXPECT_EQ(makeAddress({1, 1, 2}).getMinMatchLevel(device), 5);

    AddressType high = makeAddress({1});
    high.setSiteAddress(40000);
    AddressType low = makeAddress({1});
    low.setSiteAddress(1);
    EXPECT_TRUE(high < low);
    EXPECT_EQ(high.getMinMatchLevel(low), -1);
}

TEST(AddressTypeTest, ClippingAndCuttingLevels) {
    AddressType address = makeAddress({1, 2, 3, 4, 5});
    AddressType cut = address.getAddressToLevel(3);
    EXPECT_EQ(cut.getMinLevel(), 3);
    EXPECT_EQ(cut.getNodeAddress(), 3);
    EXPECT_EQ(cut.getSubNodeAddress(), 0);
    address.clipMin(6);
    EXPECT_TRUE(address.isNetworkAddressEmpty());

    AddressType element = makeAddress({1, 2, 3, 4, 5});
    AddressType container = makeAddress({7, 8});
    container.setSiteAddress(3);
    element.replaceContainerAddress(container);
    EXPECT_EQ(element.getNetworkAddress(), 7);
    EXPECT_EQ(element.getGroupAddress(), 8);
    EXPECT_EQ(element.getNodeAddress(), 3);
    EXPECT_EQ(element.getDeviceAddress(), 5u);
    EXPECT_EQ(element.getSiteAddress(), 3);
}

TEST(AddressTypeTest, StreamLayoutsAndTheirLimits) {
    struct Case {
        std::uint32_t group, device, subDevice;
        std::size_t size;
    };
    for (const Case& c : {Case{126, 4094, 510, 7}, Case{127, 1, 1, 11}, Case{1, 4095, 1, 11}, Case{1, 1, 511, 11}}) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << ", device " << c.device << ", sub-device "
                                        << c.subDevice);
        const AddressType address = makeAddress({1, c.group, 3, 4, c.device, c.subDevice});
        SendStream out;
        out << address;
        EXPECT_EQ(bytesOf(out).size(), c.size);
        EXPECT_EQ(static_cast<std::size_t>(address.getSerializationSize()), c.size);
        RecvStream in(bytesOf(out));
        AddressType read;
        in >> read;
        EXPECT_EQ(read.getMaxLevel(), 4) << "the network level is dropped";
        EXPECT_EQ(read.getGroupAddress(), c.group);
        EXPECT_EQ(read.getDeviceAddress(), c.device);
        EXPECT_EQ(read.getSubDeviceAddress(), c.subDevice);
    }
    SendStream out;
    out << makeAddress({1, 2, 3, 4, 0x123, 0x1AB});
    EXPECT_EQ(bytesOf(out), (StreamBytes{2, 3, 4, 0x02, 0x47, 0xAB, 0x40}));
}

TEST(AddressTypeTest, FullFormsReadBackAsWrittenAlsoForHighNetworks) {
    for (std::uint32_t network : {1u, 127u, 128u, 255u}) {
        SCOPED_TRACE(testing::Message() << "network " << network);
        const AddressType address = makeAddress({network, 2, 3, 4, 5, 6});
        SendStream out;
        address.serializeFullAddress(out);
        EXPECT_EQ(bytesOf(out).size(), network < 128 ? 8u : 12u);
        RecvStream in(bytesOf(out));
        AddressType read;
        read.deserializeFullAddress(in);
        EXPECT_TRUE(read.isIdentical(address));
    }
}

TEST(AddressTypeTest, ImpossibleLevelBytesFromAStreamAreRefused) {
    RecvStream in(StreamBytes{2, 3, 4, 0, 2, 1, 0x91});
    AddressType read;
    AssertionCapture asserts;
    in >> read;
    EXPECT_TRUE(read.isEmpty());
    EXPECT_EQ(asserts.count(), 1u);
}

// A lowest level above the highest is the empty form only with the highest level 0; any
// other such byte would make an address without levels that is not empty, whose text
// reads back as another address.
TEST(AddressTypeTest, InvertedLevelRangesFromAStreamAreRefusedInBothForms) {
    for (const std::uint8_t levels : {std::uint8_t{0x36}, std::uint8_t{0x24}, std::uint8_t{0x56}, std::uint8_t{0x12}}) {
        SCOPED_TRACE(testing::Message() << "levels 0x" << std::hex << int{levels});
        AssertionCapture asserts;
        RecvStream shortForm(StreamBytes{2, 0, 2, 1, 0, 0, levels});
        AddressType read;
        shortForm >> read;
        EXPECT_TRUE(read.isEmpty());
        RecvStream fullForm(StreamBytes{AddressType::VersionedMakerBit | 1, levels, 7, 2, 0, 2, 1, 0, 0, 0, 0, 0});
        AddressType full;
        full.deserializeFullAddress(fullForm);
        EXPECT_TRUE(full.isEmpty());
        EXPECT_EQ(asserts.count(), 2u);
        AddressType fromText;
        fromText.fromSerializationString(read.toSerializationString());
        EXPECT_TRUE(fromText.isIdentical(read));
    }
}

TEST(AddressTypeTest, TextFormRoundTrips) {
    const AddressType address = makeAddress({1, 2, 3, 4, 5});
    EXPECT_EQ(address.toSerializationString(), u"S15_1_2_3_4_5");
    EXPECT_EQ(AddressType().toSerializationString(), u"S60");
    AddressType read;
    read.fromSerializationString(u"S15_1_2_3_4_5");
    EXPECT_TRUE(read.isIdentical(address));
    read.fromSerializationString(u"S60");
    EXPECT_TRUE(read.isEmpty());
    AssertionCapture asserts;
    read.fromSerializationString(u"S15_1_2_3_4");
    EXPECT_TRUE(read.isEmpty());
    EXPECT_EQ(asserts.count(), 1u);
    EXPECT_THROW(read.fromSerializationString(u"S35_1_300_3"), InvalidAddressException);
}

TEST(AddressTypeTest, ZoneAddressesCarryAPlaceholderSubDevice) {
    AddressType zone = makeAddress({1, 2, 3, 19, 7});
    EXPECT_EQ(zone.toSerializationString(), u"S05_1_2_3_19_7_1");
    AddressType read;
    read.fromSerializationString(zone.toSerializationString());
    EXPECT_EQ(read.getMinLevel(), 1);
    EXPECT_TRUE(read.isIdentical(zone));
}

TEST(AddressTypeTest, TextFormWithSites) {
    SiteAddressManager& sites = SiteAddressManager::getReference();
    const std::uint32_t id = sites.allocateIdForAbbrev(u"QZ");
    AddressType address = makeAddress({1, 2});
    address.setSiteAddress(static_cast<std::uint16_t>(id));
    const InternationalString text = address.toSerializationString();
    const InternationalString uuid = sites.getSite(id)->getUUIDStr();
    EXPECT_EQ(text, uuid + u"_QZ_S45_1_2");
    AddressType read;
    read.fromSerializationString(text);
    EXPECT_EQ(read.getSiteAddress(), id);
    read.fromSerializationString(u"qz_S45_1_2");
    EXPECT_EQ(read.getSiteAddress(), id);
}

TEST(AddressTypeTest, DisplayText) {
    AddressType address = makeAddress({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(AddressText::stringFromAddressType(address, false), u"G2.P3.4.005.06");
    EXPECT_EQ(AddressText::stringFromAddressType(AddressType(), false), u"");
    AddressType wide = makeAddress({1, 2, 3, 4, 12345});
    EXPECT_EQ(AddressText::stringFromAddressType(wide, false), u"G2.P3.4.12345");
    EXPECT_THAT(messageOf(AddressException(address)), ::testing::EndsWith("G2.P3.4.005.06"));

    AddressType parsed = makeAddress({1});
    AddressText::fromAddrString(parsed, u"g2.x.P3.4.5", 4);
    EXPECT_EQ(parsed.getGroupAddress(), 2);
    EXPECT_EQ(parsed.getNodeAddress(), 3);
    EXPECT_EQ(parsed.getDeviceAddress(), 5u);
    AddressType single;
    AddressText::fromAddrString(single, u"7.8", 0);
    EXPECT_EQ(single.getSubDeviceAddress(), 7);
    EXPECT_EQ(single.getMinLevel(), 0);
    EXPECT_EQ(single.getMaxLevel(), 0);
}

}  // namespace

TEST(AddressTypeTest, OrderOfAddressesOfOneShapeIsTheLevelByLevelOrder) {
    // Addresses spanning the same levels take a packed-key path in operator<; it must give
    // exactly the level-by-level answer, including values that differ only in low levels.
    const std::vector<std::vector<std::uint32_t>> shapes = {
        {1, 2, 3, 0, 70000}, {1, 2, 3, 0, 70000, 5}, {1, 2, 3, 0, 70000, 6}, {1, 2, 3, 0, 70001}, {1, 2, 4}, {1, 3, 0},
        {0, 255, 255, 255, 0xFFFFFFFF}, {0, 255, 255, 255, 0xFFFFFFFF, 0xFFFF}, {200, 0, 0, 1, 1}, {1, 2}};
    for (const auto& a : shapes) {
        for (const auto& b : shapes) {
            const AddressType left = makeAddress(a);
            const AddressType right = makeAddress(b);
            const int level = std::min(left.getMaxLevel(), right.getMaxLevel());
            if (left.getMinLevel() == right.getMinLevel() && left.getMaxLevel() == right.getMaxLevel()) {
                EXPECT_EQ(left < right, left.isLessThanSubAddress(right, level))
                    << ::testing::PrintToString(a) << " < " << ::testing::PrintToString(b);
            }
        }
    }
}
