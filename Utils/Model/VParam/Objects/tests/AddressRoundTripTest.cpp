#include "Utils/Model/VParam/Objects/AddressException.h"
#include "Utils/Model/VParam/Objects/AddressType.h"
#include "Utils/Model/VParam/Objects/SiteAddressManager.h"
#include "Utils/Model/VParam/Objects/tests/MakeAddress.h"

#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

// An address written as text or to a stream must read back as the address it was, and a
// text that no address writes must be refused rather than read as another address.

namespace {

std::string describe(const AddressType& address) {
    std::ostringstream text;
    text << "levels " << address.getMinLevel() << ".." << address.getMaxLevel() << ", site "
         << address.getSiteAddress() << ", values";
    for (int level = AddressType::NetworkAddressField; level >= AddressType::SubDeviceAddressField; --level) {
        text << ' ' << address.getSubAddress(level);
    }
    return text.str();
}

// The same levels with the same values, and the same site (values a level does not include
// are no part of the address).
::testing::AssertionResult sameAddress(const AddressType& read, const AddressType& written) {
    bool same = read.getMinLevel() == written.getMinLevel() && read.getMaxLevel() == written.getMaxLevel() &&
                read.getSiteAddress() == written.getSiteAddress();
    for (int level = AddressType::SubDeviceAddressField; level <= AddressType::NetworkAddressField; ++level) {
        same = same && read.getSubAddress(level) == written.getSubAddress(level);
    }
    if (same) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "read " << describe(read) << "\nwritten " << describe(written);
}

AddressType readText(const InternationalString& text) {
    AddressType read = makeAddress({9, 9});
    read.fromSerializationString(text);
    return read;
}

AddressType throughStream(const AddressType& address) {
    SendStream out;
    out << address;
    RecvStream in(out, -1);
    AddressType read = makeAddress({9, 9});
    in >> read;
    return read;
}

AddressType withLevels(const std::function<void(AddressType&)>& set) {
    AddressType address;
    set(address);
    return address;
}

// ---- text form ----------------------------------------------------------------------------

TEST(AddressRoundTripTest, EveryAddressTextReadsBackAsTheSameAddress) {
    const struct {
        const char* name;
        AddressType address;
    } cases[] = {
        {"five levels", makeAddress({1, 2, 3, 4, 5})},
        {"largest values", makeAddress({255, 255, 255, 255, 0xFFFFFFFF, 0xFFFF})},
        {"device above the signed 32-bit range", makeAddress({1, 2, 3, 4, 0x80000000})},
        {"device 4294967294", makeAddress({1, 2, 3, 4, 4294967294, 1})},
        {"zeros", makeAddress({0, 0, 0, 0, 0, 0})},
        {"device alone", withLevels([](AddressType& a) { a.setDeviceAddress(0xFFFFFFFE); })},
        {"sub-device alone", withLevels([](AddressType& a) { a.setSubDeviceAddress(0xFFFF); })},
        {"zone", makeAddress({1, 2, 3, 19, 7})},
        {"sub-device 1 of a zone", makeAddress({1, 2, 3, 19, 7, 1})},
        {"sub-device 130 of a zone", makeAddress({1, 2, 3, 19, 7, 130})},
        {"device cut from a zone address", withLevels([](AddressType& a) {
             a = makeAddress({1, 2, 3, 19, 5});
             a.clipMax(AddressType::DeviceAddressField);
         })},
        {"empty", AddressType()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const InternationalString text = c.address.toSerializationString();
        SCOPED_TRACE("text \"" + text.toUtf8() + '"');
        EXPECT_TRUE(sameAddress(readText(text), c.address));
    }
}

TEST(AddressRoundTripTest, FieldsNoAddressWritesAreRefused) {
    const struct {
        const char* name;
        const char16_t* text;
    } cases[] = {
        {"negative device", u"S1_-2_0"},
        {"negative device, two digits", u"S01_-2_0"},
        {"negative sub-node", u"S15_1_2_3_-4_5"},
        {"negative zero", u"S01_-0_0"},
        {"negative sub-device", u"S00_-1"},
        {"device over 32 bits", u"S01_4294967296_0"},
        {"sub-device over 16 bits", u"S00_65536"},
        {"node over 8 bits", u"S35_1_300_3"},
        {"letters after the digits", u"S15_1_2_3_4_5x"},
        {"a plus sign", u"S15_1_2_+3_4_5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AddressType read = makeAddress({9, 9});
        EXPECT_THROW(read.fromSerializationString(c.text), InvalidAddressException);
        EXPECT_TRUE(read.isEmpty()) << describe(read);
    }
}

TEST(AddressRoundTripTest, ARefusedTextMakesNoSite) {
    SiteAddressManager& sites = SiteAddressManager::getReference();
    const std::size_t before = sites.getSiteCount();
    AddressType read;
    EXPECT_THROW(read.fromSerializationString(u"RT9_S1_-2_0"), InvalidAddressException);
    EXPECT_EQ(sites.getSiteCount(), before);
}

// ---- sites --------------------------------------------------------------------------------

TEST(AddressRoundTripTest, SitesReadBackAsTheSameSite) {
    SiteAddressManager& sites = SiteAddressManager::getReference();
    const struct {
        const char* name;
        const char16_t* abbreviation;
    } cases[] = {
        {"empty abbreviation", u""},
        {"abbreviation with an underscore", u"a_b"},
        {"abbreviation like a size field", u"S1_2"},
        {"plain abbreviation", u"RTQ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint32_t id = sites.allocateId(nullptr);
        ASSERT_NE(id, 0u);
        sites.changeAbbrev(id, c.abbreviation);
        AddressType address = makeAddress({5, 7});
        address.setSiteAddress(static_cast<std::uint16_t>(id));
        const InternationalString text = address.toSerializationString();
        SCOPED_TRACE("text \"" + text.toUtf8() + '"');
        const std::size_t siteCount = sites.getSiteCount();
        AssertionCapture asserts;
        EXPECT_TRUE(sameAddress(readText(text), address));
        EXPECT_EQ(sites.getSiteCount(), siteCount) << "reading made a site";
        EXPECT_EQ(asserts.count(), 0u);
    }
}

TEST(AddressRoundTripTest, ASiteTextHoldingANulIsRefused) {
    // A site abbreviation ends at its first NUL: read as it stands, the text would name a
    // site that writes itself back as another text.
    SiteAddressManager& sites = SiteAddressManager::getReference();
    const std::uint32_t id = sites.allocateIdForAbbrev(u"RTN");
    AddressType address = makeAddress({5});
    address.setSiteAddress(static_cast<std::uint16_t>(id));
    const InternationalString uuid = address.toSerializationString().substr(0, 36);
    const std::size_t before = sites.getSiteCount();
    for (const InternationalString& text :
         {InternationalString(u"\0QZ_S55_7", 9), uuid + InternationalString(u"_\0QZ_S55_7", 10)}) {
        SCOPED_TRACE("text of " + std::to_string(text.size()) + " units");
        AddressType read;
        EXPECT_THROW(read.fromSerializationString(text), InvalidAddressException);
        EXPECT_TRUE(read.isEmpty());
    }
    EXPECT_EQ(sites.getSiteCount(), before);
}

// ---- streams ------------------------------------------------------------------------------

AddressType externalZoneAddress(std::uint32_t zoneType, bool withZoneNumber) {
    AddressType address;
    address.setGroupAddress(2);
    address.setNodeAddress(3);
    address.setSubNodeAddress(18);
    address.setDeviceAddress(zoneType);
    if (withZoneNumber) {
        address.setSubDeviceAddress(7);
    }
    return address;
}

TEST(AddressRoundTripTest, ZoneTypesWithoutAnInternalFormCrossAStreamUnchanged) {
    const struct {
        std::uint32_t zoneType;
        bool withZoneNumber;
    } cases[] = {{0, true},      {31, true}, {255, true}, {4094, true}, {4095, true},
                 {100000, true}, {2, true},  {29, true},  {31, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "zone type " << c.zoneType << (c.withZoneNumber ? ", zone 7" : ""));
        const AddressType address = externalZoneAddress(c.zoneType, c.withZoneNumber);
        AssertionCapture asserts;
        const AddressType read = throughStream(address);
        EXPECT_TRUE(read.isIdentical(address)) << "read " << describe(read);
        EXPECT_EQ(asserts.count(), 0u);
        EXPECT_TRUE(throughStream(read).isIdentical(address)) << "a second pass";
    }
}

TEST(AddressRoundTripTest, ZoneTypesWithAnInternalFormStillBecomeIt) {
    const struct {
        std::uint32_t zoneType;
        std::uint32_t subNode;
    } cases[] = {{1, 19}, {10, 19}, {20, 19}, {30, 22}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "zone type " << c.zoneType);
        AddressType expected;
        expected.setGroupAddress(2);
        expected.setNodeAddress(3);
        expected.setSubNodeAddress(static_cast<std::uint16_t>(c.subNode));
        expected.setDeviceAddress(7);
        EXPECT_TRUE(sameAddress(throughStream(externalZoneAddress(c.zoneType, true)), expected));
    }
}

}  // namespace
