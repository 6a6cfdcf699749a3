#include "Core/Model/Comms/Messages/FrameSizeException.h"
#include "Core/Model/Devices/Serialization/DeviceFrameBuilder.h"
#include "Core/Model/Devices/Serialization/DeviceFrameHeader.h"
#include "Core/Model/Devices/Serialization/EventFramer.h"
#include "Core/Model/Devices/Serialization/LogicalFrameBuilder.h"
#include "Core/Model/Devices/Serialization/LogicalFrameHeader.h"
#include "Core/Model/Devices/Serialization/PacketHdr.h"
#include "Core/Model/Devices/Serialization/SimplePacketFramer.h"
#include "Core/Model/Devices/Serialization/tests/FrameTestSupport.h"
#include "Utils/Model/Checksums/CRC16Calculator.h"
#include "Utils/Model/Streams/RecvStreamException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using frame_test::shortFormAddress;
using frame_test::unreadBytes;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

const TypeVer deviceType(0x0102, VersionType(1, 2, 3));

std::uint16_t crcOf(const StreamBytes& bytes) {
    return CRC16Calculator::calculate(bytes, 0xFFFF);
}

// A packet frame written by hand: length, the given header and payload bytes, CRC.
StreamBytes handMadeFrame(std::uint16_t length, const StreamBytes& headerAndPayload) {
    StreamBytes frame{static_cast<std::uint8_t>(length & 0xFF), static_cast<std::uint8_t>(length >> 8)};
    frame.insert(frame.end(), headerAndPayload.begin(), headerAndPayload.end());
    const std::uint16_t crc = crcOf(headerAndPayload);
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return frame;
}

class FrameBuildersTest : public ::testing::Test {
protected:
    StreamBytes packetFrame(std::uint16_t command, const StreamBytes& payloadBytes) {
        SendStream& payload = framer.provideSendStream();
        payload.appendData(payloadBytes);
        SendStream output;
        framer.addFrame(payload, PacketHdr(command), output);
        return unreadBytes(output);
    }

    SimplePacketFramer framer;
};

TEST_F(FrameBuildersTest, PacketFrameIsLengthCommandPayloadAndCrc) {
    const StreamBytes frame = packetFrame(0x1234, {0xAA, 0xBB, 0xCC});
    const std::uint16_t crc = crcOf({0x34, 0x12, 0xAA, 0xBB, 0xCC});
    EXPECT_THAT(frame, ElementsAre(0x07, 0x00, 0x34, 0x12, 0xAA, 0xBB, 0xCC, crc & 0xFF, crc >> 8));
    EXPECT_EQ(frame, handMadeFrame(7, {0x34, 0x12, 0xAA, 0xBB, 0xCC}));
    EXPECT_EQ(framer.getSendStream().getSize(), 3) << "the payload is copied, not taken";
    EXPECT_EQ(framer.getMaxMessagePayload(), 0xFFFFFF);
}

TEST_F(FrameBuildersTest, FramesComeApartInOrderWithTheirPayloads) {
    StreamBytes bytes = packetFrame(0x0101, {1, 2, 3});
    const StreamBytes second = packetFrame(0x0202, {});
    bytes.insert(bytes.end(), second.begin(), second.end());
    RecvStream input(bytes);

    std::unique_ptr<VMessageHeader> header = framer.removeFrame(framer.provideRecvStream(), input);
    ASSERT_NE(header, nullptr);
    EXPECT_NE(dynamic_cast<PacketHdr*>(header.get()), nullptr);
    EXPECT_EQ(header->getCommand(), 0x0101);
    EXPECT_THAT(unreadBytes(framer.getRecvStream()), ElementsAre(1, 2, 3));
    EXPECT_EQ(input.getSize(), static_cast<std::int32_t>(second.size()));

    header = framer.removeFrame(framer.provideRecvStream(), input);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getCommand(), 0x0202);
    EXPECT_TRUE(framer.getRecvStream().isEmpty());
    EXPECT_TRUE(input.isEmpty());
}

TEST_F(FrameBuildersTest, BadFramesYieldNoHeader) {
    const StreamBytes good = handMadeFrame(7, {0x34, 0x12, 0xAA, 0xBB, 0xCC});
    StreamBytes badCrc = good;
    badCrc[8] ^= 0x01;
    StreamBytes badPayload = good;
    badPayload[4] ^= 0x80;
    StreamBytes tooLong = good;
    tooLong[0] = 10;  // claims more bytes than there are

    struct Case {
        const char* name;
        StreamBytes bytes;
        std::int32_t leftUnread;
    };
    const Case cases[] = {
        {"length below 2", {0x01, 0x00, 0xFF}, 1},
        {"length beyond the input", tooLong, static_cast<std::int32_t>(good.size()) - 2},
        // Room for the CRC only, then for one byte of the 2-byte header: the header would
        // run into the CRC, so the frame is refused, and its bytes with it.
        {"no room for the header", handMadeFrame(2, {}), 0},
        {"header cut by the length", handMadeFrame(3, {0x34}), 0},
        {"CRC differs", badCrc, 0},
        {"payload corrupt", badPayload, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecvStream input(c.bytes);
        RecvStream& payload = framer.provideRecvStream();
        payload.appendData(StreamBytes{9, 9});
        EXPECT_EQ(framer.removeFrame(payload, input), nullptr);
        EXPECT_EQ(input.getSize(), c.leftUnread);
        EXPECT_TRUE(payload.isEmpty());
    }

    RecvStream oneByte(StreamBytes{0x07});
    EXPECT_THROW(framer.removeFrame(framer.provideRecvStream(), oneByte), RecvStreamException);
    EXPECT_EQ(oneByte.getSize(), 1);
}

TEST_F(FrameBuildersTest, PayloadBeyondTheLengthFieldIsRefusedNotWrapped) {
    // Length = 2 (header) + payload + 2 (CRC) must fit 16 bits: 65531 bytes is the most.
    const StreamBytes largest = packetFrame(1, StreamBytes(65531, 0x5A));
    EXPECT_THAT(StreamBytes(largest.begin(), largest.begin() + 2), ElementsAre(0xFF, 0xFF));
    RecvStream input(largest);
    EXPECT_NE(framer.removeFrame(framer.provideRecvStream(), input), nullptr);
    EXPECT_EQ(framer.getRecvStream().getSize(), 65531);

    SendStream& payload = framer.provideSendStream();
    payload.appendData(StreamBytes(65532, 0x5A));
    SendStream output;
    output << std::uint8_t{0x42};
    EXPECT_THROW(framer.addFrame(payload, PacketHdr(1), output), FrameSizeException);
    EXPECT_THAT(unreadBytes(output), ElementsAre(0x42)) << "nothing of the refused frame is written";
}

TEST_F(FrameBuildersTest, ByteVectorFormHasNoLengthAndABigEndianCrc) {
    StreamBytes bytes{0xAA, 0xBB};
    framer.addFrame(bytes, PacketHdr(0x1234));
    const std::uint16_t crc = crcOf({0x34, 0x12, 0xAA, 0xBB});
    EXPECT_THAT(bytes, ElementsAre(0x34, 0x12, 0xAA, 0xBB, crc >> 8, crc & 0xFF));

    StreamBytes corrupt = bytes;
    corrupt[2] ^= 0x01;
    EXPECT_EQ(framer.removeFrame(corrupt), nullptr);
    EXPECT_EQ(corrupt.size(), 6u) << "a refused frame is left as it was";
    StreamBytes oneByte{0x01};
    EXPECT_EQ(framer.removeFrame(oneByte), nullptr);
    StreamBytes crcOnly{0xFF, 0xFF};  // the CRC of nothing is the initial value
    EXPECT_EQ(framer.removeFrame(crcOnly), nullptr);

    const std::unique_ptr<VMessageHeader> header = framer.removeFrame(bytes);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getCommand(), 0x1234);
    EXPECT_THAT(bytes, ElementsAre(0xAA, 0xBB));
}

TEST_F(FrameBuildersTest, NextCommandIsPeekedWithoutTakingAnything) {
    RecvStream shortInput(StreamBytes{0x06, 0x00, 0x34});
    EXPECT_EQ(framer.getNextCmd(shortInput), 0u);
    EXPECT_EQ(shortInput.getSize(), 3);

    RecvStream input(StreamBytes{0x06, 0x00, 0x34, 0x12, 0x01, 0x02});
    EXPECT_EQ(framer.getNextCmd(input), 0x1234u);
    EXPECT_THAT(unreadBytes(input), ElementsAre(0x06, 0x00, 0x34, 0x12, 0x01, 0x02));
}

TEST(DeviceFrameBuilderTest, DeviceAndLogicalFramesRoundTrip) {
    SendStream payload;
    payload.appendData(StreamBytes{0x10, 0x20});

    DeviceFrameBuilder deviceBuilder;
    SendStream deviceFrame;
    deviceBuilder.addFrame(payload, DeviceFrameHeader(0, shortFormAddress(), deviceType), deviceFrame);
    EXPECT_EQ(deviceFrame.getSize(), 2 + 15 + 2 + 2);
    RecvStream deviceInput(deviceFrame, -1);
    RecvStream deviceBody;
    const std::unique_ptr<VMessageHeader> device = deviceBuilder.removeFrame(deviceBody, deviceInput);
    const auto* deviceHeader = dynamic_cast<const DeviceFrameHeader*>(device.get());
    ASSERT_NE(deviceHeader, nullptr);
    EXPECT_TRUE(deviceHeader->getAddress().isIdentical(shortFormAddress()));
    EXPECT_EQ(deviceHeader->getDeviceTypeAndVersion(), deviceType);
    EXPECT_THAT(unreadBytes(deviceBody), ElementsAre(0x10, 0x20));

    LogicalFrameBuilder logicalBuilder;
    SendStream logicalFrame;
    logicalBuilder.addFrame(payload, LogicalFrameHeader(shortFormAddress(), deviceType, InternationalString(u"NW")),
                            logicalFrame);
    EXPECT_EQ(logicalFrame.getSize(), 2 + 24 + 2 + 2);
    RecvStream logicalInput(logicalFrame, -1);
    RecvStream logicalBody;
    const std::unique_ptr<VMessageHeader> logical = logicalBuilder.removeFrame(logicalBody, logicalInput);
    const auto* logicalHeader = dynamic_cast<const LogicalFrameHeader*>(logical.get());
    ASSERT_NE(logicalHeader, nullptr);
    EXPECT_EQ(logicalHeader->getParentSiteAbbrev(), InternationalString(u"NW"));
    EXPECT_THAT(unreadBytes(logicalBody), ElementsAre(0x10, 0x20));
}

TEST(DeviceFrameBuilderTest, HeaderLongerThanTheLengthAllowsIsRefused) {
    // A correct CRC over 5 bytes, but a device header needs 15: it must not read on into
    // the CRC or the next frame.
    DeviceFrameBuilder builder;
    const StreamBytes frame = handMadeFrame(7, {0x00, 0x00, 0x01, 0x02, 0x03});
    StreamBytes input = frame;
    input.insert(input.end(), 20, 0x00);
    RecvStream stream(input);
    RecvStream body;
    EXPECT_EQ(builder.removeFrame(body, stream), nullptr);
    EXPECT_EQ(stream.getSize(), 20);
}

TEST(EventFramerTest, CommandGoesInNetworkOrderBetweenLittleEndianLengthAndCrc) {
    EventFramer framer;
    SendStream payload;
    payload.appendData(StreamBytes{0xEE});
    SendStream output;
    framer.addFrame(payload, PacketHdr(0x1234), output);
    const std::uint16_t crc = crcOf({0x12, 0x34, 0xEE});
    EXPECT_THAT(unreadBytes(output), ElementsAre(0x05, 0x00, 0x12, 0x34, 0xEE, crc & 0xFF, crc >> 8));

    RecvStream input(output, -1);
    RecvStream body;
    const std::unique_ptr<VMessageHeader> header = framer.removeFrame(body, input);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getCommand(), 0x1234);
    EXPECT_THAT(unreadBytes(body), ElementsAre(0xEE));
}

}  // namespace
