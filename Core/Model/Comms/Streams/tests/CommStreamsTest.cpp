#include "Core/Model/Comms/Streams/CommRecvStream.h"
#include "Core/Model/Comms/Streams/CommSendStream.h"
#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Streams/RecvStreamException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

StreamBytes unreadBytes(const VStream& stream) {
    const std::uint8_t* data = stream.getRawDataPtr();
    return StreamBytes(data, data + stream.getSize());
}

TEST(CommStreamsTest, ValuesGoOutAndComeBackMostSignificantByteFirst) {
    CommSendStream out;
    out << std::uint8_t{0x01} << std::uint16_t{0x1234} << std::uint32_t{0xA1B2C3D4} << u'A';
    EXPECT_THAT(unreadBytes(out), ElementsAre(0x01, 0x12, 0x34, 0xA1, 0xB2, 0xC3, 0xD4, 0x00, 0x41));

    CommRecvStream in(out, -1);
    std::uint8_t byte = 0;
    std::uint16_t half = 0;
    std::uint32_t word = 0;
    char16_t unit = 0;
    in >> byte >> half >> word >> unit;
    EXPECT_EQ(byte, 0x01);
    EXPECT_EQ(half, 0x1234);
    EXPECT_EQ(word, 0xA1B2C3D4u);
    EXPECT_EQ(unit, u'A');
    EXPECT_TRUE(in.isEmpty());
}

TEST(CommStreamsTest, WideTextsUseBigEndianUnits) {
    CommSendStream out;
    out.writeWStringData(InternationalString(u"AB"), 3);
    EXPECT_THAT(unreadBytes(out), ElementsAre(0x00, 0x41, 0x00, 0x42, 0x00, 0x00));

    CommRecvStream in(out, -1);
    InternationalString text;
    in.readWStringData(text, 3);
    EXPECT_EQ(text, InternationalString(u"AB"));
}

TEST(CommStreamsTest, ShortReadsRaiseAndConsumeNothing) {
    CommRecvStream in(StreamBytes{0x12, 0x34, 0x56});
    std::uint32_t word = 0;
    EXPECT_THROW(in >> word, RecvStreamException);
    InternationalString text;
    EXPECT_THROW(in.readAStringData(text, 4), RecvStreamException);
    EXPECT_THROW(in.readWStringData(text, 2), RecvStreamException);
    EXPECT_EQ(in.getSize(), 3);
}

TEST(CommStreamsTest, CopiesOfAStreamKeepItsByteOrder) {
    CommRecvStream in(StreamBytes{0x12, 0x34, 0x56, 0x78});
    CommSendStream copy;
    copy.appendStream(in, -1);
    EXPECT_THAT(unreadBytes(copy), ElementsAre(0x12, 0x34, 0x56, 0x78));

    const std::unique_ptr<RecvStream> clone = in.clone(2);
    ASSERT_NE(dynamic_cast<CommRecvStream*>(clone.get()), nullptr);
    std::uint16_t half = 0;
    *clone >> half;
    EXPECT_EQ(half, 0x1234);
    EXPECT_EQ(in.getSize(), 4);
}

}  // namespace
