#include "Core/Model/Comms/Messages/MessageHeaderVisitor.h"
#include "Core/Model/Devices/Serialization/DeviceFrameHeader.h"
#include "Core/Model/Devices/Serialization/DeviceFrameHeaderSerializer.h"
#include "Core/Model/Devices/Serialization/LogicalFrameHeader.h"
#include "Core/Model/Devices/Serialization/LogicalFrameHeaderSerializer.h"
#include "Core/Model/Devices/Serialization/PacketHdr.h"
#include "Core/Model/Devices/Serialization/PacketHdrSerializer.h"
#include "Core/Model/Devices/Serialization/tests/FrameTestSupport.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using frame_test::longFormAddress;
using frame_test::shortFormAddress;
using frame_test::unreadBytes;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

const TypeVer deviceType(0x0102, VersionType(1, 2, 3));
// Type 0x0102 little-endian, then version 1.2.3 as patch high, minor, major, patch low.
const StreamBytes deviceTypeBytes{0x02, 0x01, 0x00, 0x02, 0x01, 0x03};

StreamBytes concat(std::initializer_list<StreamBytes> parts) {
    StreamBytes all;
    for (const StreamBytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

StreamBytes serialized(const VMessageHeaderSerializer& serializer, const VMessageHeader& header) {
    SendStream stream;
    serializer.serializeHdr(header, stream);
    return unreadBytes(stream);
}

// A header of the serializer's kind read back from bytes, all of which it must take.
template <class Header>
void readBack(const VMessageHeaderSerializer& serializer, const StreamBytes& bytes, Header& header) {
    RecvStream stream(bytes);
    serializer.deserializeHdr(header, stream);
    EXPECT_EQ(stream.getSize(), 0);
}

class EmptyLogicalHeader : public LogicalFrameHeader {
public:
    EmptyLogicalHeader() = default;
};

TEST(FrameHeadersTest, PacketHeaderIsItsCommandLittleEndian) {
    const PacketHdrSerializer serializer;
    const PacketHdr header(0x1234);
    EXPECT_EQ(serializer.getStreamSize(header), 2);
    EXPECT_THAT(serialized(serializer, header), ElementsAre(0x34, 0x12));

    PacketHdr read(0);
    readBack(serializer, {0xCD, 0xAB}, read);
    EXPECT_EQ(read.getCommand(), 0xABCD);

    RecvStream oneByte(StreamBytes{0x01});
    EXPECT_THROW(serializer.deserializeHdr(read, oneByte), RecvStreamException);
    EXPECT_EQ(oneByte.getSize(), 1);
}

TEST(FrameHeadersTest, DeviceHeaderBytesInBothAddressForms) {
    const DeviceFrameHeaderSerializer serializer;

    const DeviceFrameHeader shortHeader(0x0005, shortFormAddress(), deviceType);
    const StreamBytes shortBytes =
        concat({{0x05, 0x00}, {0x01, 0x02, 0x03, 0x01, 0x0A, 0x00, 0x41}, deviceTypeBytes});
    EXPECT_EQ(serializer.getStreamSize(shortHeader), 15);
    EXPECT_THAT(serialized(serializer, shortHeader), ElementsAreArray(shortBytes));

    const DeviceFrameHeader longHeader(0x0005, longFormAddress(), deviceType);
    const StreamBytes longBytes = concat(
        {{0x05, 0x00}, {0x81, 0x41, 0x01, 0x02, 0x03, 0x88, 0x13, 0x00, 0x00, 0x00, 0x00}, deviceTypeBytes});
    EXPECT_EQ(serializer.getStreamSize(longHeader), 19);
    EXPECT_THAT(serialized(serializer, longHeader), ElementsAreArray(longBytes));

    for (const DeviceFrameHeader* header : {&shortHeader, &longHeader}) {
        DeviceFrameHeader read(9, AddressType(), TypeVer());
        readBack(serializer, serialized(serializer, *header), read);
        EXPECT_EQ(read.getCommand(), 5);
        EXPECT_TRUE(read.getAddress().isIdentical(header->getAddress()));
        EXPECT_EQ(read.getDeviceTypeAndVersion(), deviceType);
    }
}

TEST(FrameHeadersTest, DeviceHeaderReadsNoNetworkLevelItHasNoByteFor) {
    // A long-form level byte 0x51 claims the network level, which the device form cannot
    // carry: it is read without it, so the header writes back as it was read.
    const DeviceFrameHeaderSerializer serializer;
    const StreamBytes claimed = concat(
        {{0x00, 0x00}, {0x81, 0x51, 0x01, 0x02, 0x03, 0x88, 0x13, 0x00, 0x00, 0x00, 0x00}, deviceTypeBytes});
    DeviceFrameHeader read(0, AddressType(), TypeVer());
    readBack(serializer, claimed, read);
    EXPECT_FALSE(read.getAddress().includesLevel(AddressType::NetworkAddressField));
    EXPECT_TRUE(read.getAddress().isIdentical(longFormAddress()));
    StreamBytes expected = claimed;
    expected[3] = 0x41;
    EXPECT_THAT(serialized(serializer, read), ElementsAreArray(expected));
}

TEST(FrameHeadersTest, LogicalHeaderAddsFullAddressAndFourAbbreviationUnits) {
    const LogicalFrameHeaderSerializer serializer;
    AddressType address = shortFormAddress();
    address.setNetworkAddress(7);

    const LogicalFrameHeader header(address, deviceType, InternationalString(u"AB"));
    EXPECT_EQ(serializer.getStreamSize(header), 24);
    EXPECT_THAT(serialized(serializer, header),
                ElementsAreArray(concat({{0x00, 0x00},
                                         {0x07, 0x01, 0x02, 0x03, 0x01, 0x0A, 0x00, 0x51},
                                         deviceTypeBytes,
                                         {0x41, 0x00, 0x42, 0x00, 0x00, 0x00, 0x00, 0x00}})));

    EmptyLogicalHeader read;
    readBack(serializer, serialized(serializer, header), read);
    EXPECT_EQ(read.getCommand(), 0);
    EXPECT_TRUE(read.getAddress().isIdentical(address));
    EXPECT_EQ(read.getDeviceTypeAndVersion(), deviceType);
    EXPECT_EQ(read.getParentSiteAbbrev(), InternationalString(u"AB"));

    const LogicalFrameHeader noAbbrev(address, deviceType, InternationalString());
    const StreamBytes bytes = serialized(serializer, noAbbrev);
    EXPECT_THAT(StreamBytes(bytes.end() - 8, bytes.end()), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0));
}

TEST(FrameHeadersTest, LogicalHeaderSizeFollowsTheFullAddressForm) {
    // A network of 128 or more forces the long full form although the rest of the address
    // fits the short one: the size must say 28, as many bytes as are written.
    const LogicalFrameHeaderSerializer serializer;
    AddressType address = shortFormAddress();
    address.setNetworkAddress(200);
    const LogicalFrameHeader header(address, deviceType, InternationalString(u"S1"));
    const StreamBytes bytes = serialized(serializer, header);
    EXPECT_EQ(bytes.size(), 28u);
    EXPECT_EQ(serializer.getStreamSize(header), 28);
    EXPECT_EQ(bytes[2], 0x81);

    EmptyLogicalHeader read;
    readBack(serializer, bytes, read);
    EXPECT_EQ(read.getAddress().getNetworkAddress(), 200);
    EXPECT_EQ(read.getParentSiteAbbrev(), InternationalString(u"S1"));
}

TEST(FrameHeadersTest, AbbreviationUnitsAreReadSkippingZeroUnits) {
    const LogicalFrameHeaderSerializer serializer;
    const LogicalFrameHeader header(shortFormAddress(), deviceType, InternationalString(u"ABCDE"));
    // Too long an abbreviation is a broken precondition: only its first 4 units go out.
    StreamBytes bytes = serialized(serializer, header);
    EXPECT_EQ(bytes.size(), 24u);
    EmptyLogicalHeader read;
    readBack(serializer, bytes, read);
    EXPECT_EQ(read.getParentSiteAbbrev(), InternationalString(u"ABCD"));

    // A zero unit inside the field is skipped, not taken as the end.
    bytes[bytes.size() - 8] = 0;
    bytes[bytes.size() - 7] = 0;
    readBack(serializer, bytes, read);
    EXPECT_EQ(read.getParentSiteAbbrev(), InternationalString(u"BCD"));
}

TEST(FrameHeadersTest, SerializersLeaveHeadersOfAnotherKindAlone) {
    const PacketHdr packet(0x1234);
    const DeviceFrameHeader device(1, shortFormAddress(), deviceType);
    const PacketHdrSerializer packetSerializer;
    const DeviceFrameHeaderSerializer deviceSerializer;
    const LogicalFrameHeaderSerializer logicalSerializer;

    EXPECT_EQ(packetSerializer.getStreamSize(device), 0);
    EXPECT_TRUE(serialized(packetSerializer, device).empty());
    EXPECT_EQ(deviceSerializer.getStreamSize(packet), 0);
    EXPECT_TRUE(serialized(deviceSerializer, packet).empty());
    EXPECT_EQ(logicalSerializer.getStreamSize(device), 0);
    EXPECT_TRUE(serialized(logicalSerializer, device).empty());

    PacketHdr read(7);
    RecvStream stream(StreamBytes(30, 0x01));
    deviceSerializer.deserializeHdr(read, stream);
    EXPECT_EQ(read.getCommand(), 7);
    EXPECT_EQ(stream.getSize(), 30);
}

TEST(FrameHeadersTest, HeadersCopyAndVisitAsTheirKind) {
    struct KindRecorder : MessageHeaderVisitor {
        void visitMessageHeader(const VMessageHeader& /*header*/) override { kinds += 'M'; }
        void visitDeviceFrameHeader(const DeviceFrameHeader& /*header*/) override { kinds += 'D'; }
        std::string kinds;
    } recorder;
    const PacketHdr packet(3);
    const LogicalFrameHeader logical(shortFormAddress(), deviceType, InternationalString(u"X"));
    packet.accept(recorder);
    logical.accept(recorder);
    EXPECT_EQ(recorder.kinds, "MD");

    const std::unique_ptr<VMessageHeader> copy = logical.clone();
    const auto* logicalCopy = dynamic_cast<const LogicalFrameHeader*>(copy.get());
    ASSERT_NE(logicalCopy, nullptr);
    EXPECT_EQ(logicalCopy->getParentSiteAbbrev(), InternationalString(u"X"));
    EXPECT_EQ(logicalCopy->getDeviceTypeAndVersion(), deviceType);
    EXPECT_NE(dynamic_cast<const PacketHdr*>(packet.clone().get()), nullptr);
}

}  // namespace
