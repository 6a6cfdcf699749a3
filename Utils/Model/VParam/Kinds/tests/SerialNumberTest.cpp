#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/Kinds/IndexAndString.h"
#include "Utils/Model/VParam/Kinds/SerialNumber.h"

namespace {

using ::testing::ElementsAre;

// A family whose serial numbers travel in three bytes.
class ThreeByteSerialNumber : public SerialNumber {
public:
    using SerialNumber::SerialNumber;
    std::int32_t getStreamSize() const override { return 3; }
};

TEST(SerialNumber, ByteArraysAreBigEndian) {
    const unsigned char bytes[] = {0x01, 0x02, 0x03};
    const SerialNumber number(bytes, 3);
    EXPECT_EQ(static_cast<std::int32_t>(number), 66051);
    unsigned char out[2] = {};
    number.convertToByteArray(out, 2);
    EXPECT_THAT(out, ElementsAre(0x02, 0x03));
    SerialNumber other(0);
    other.setFromByteArray(bytes, 1);
    EXPECT_EQ(static_cast<std::int32_t>(other), 1);
    EXPECT_FALSE(SerialNumber(0).isValid());
    EXPECT_TRUE(SerialNumber(-1).isValid());
}

TEST(SerialNumber, ByteCountsOutsideOneToFourAreReportedAndBounded) {
    ScopedLogCapture asserts(getAssertionLogger());
    const unsigned char bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
    EXPECT_EQ(static_cast<std::int32_t>(SerialNumber(bytes, 6)), 0x01020304);
    EXPECT_EQ(static_cast<std::int32_t>(SerialNumber(bytes, 0)), 0);
    unsigned char out[6] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    SerialNumber(0x11223344).convertToByteArray(out, 6);
    EXPECT_THAT(out, ElementsAre(0x11, 0x22, 0x33, 0x44, 0xAA, 0xAA));  // nothing written past 4 bytes
    EXPECT_EQ(asserts.getMessages().size(), 3U);
}

TEST(SerialNumber, StreamFormHasTheClassWidth) {
    SendStream out;
    out << ThreeByteSerialNumber(66051) << SerialNumber(0x0A0B0C0D);
    EXPECT_THAT(*out.getData(-1, false), ElementsAre(0x03, 0x02, 0x01, 0x0D, 0x0C, 0x0B, 0x0A));
    RecvStream in(out, -1);
    ThreeByteSerialNumber narrow(0x7F000000);  // the high byte is not on the wire and stays
    SerialNumber wide;
    in >> narrow >> wide;
    EXPECT_EQ(static_cast<std::int32_t>(narrow), 0x7F010203);
    EXPECT_EQ(static_cast<std::int32_t>(wide), 0x0A0B0C0D);
}

TEST(IndexAndString, StreamFormRoundTrips) {
    SendStream out;
    out << IndexAndString(-2, u"Ab");
    EXPECT_THAT(*out.getData(-1, false), ElementsAre(0xFE, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 'A', 0x00, 'b', 0x00));
    RecvStream in(out, -1);
    IndexAndString read(5, u"old");
    in >> read;
    EXPECT_EQ(read, IndexAndString(-2, u"Ab"));
    EXPECT_FALSE(read == IndexAndString(-2, u"Ac"));
}

}  // namespace
