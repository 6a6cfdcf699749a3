#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Streams/ByteSwap.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A receiver that finds a message incomplete waits for more bytes and reads again from
// where it stood: a wide string whose units have not all arrived must leave its count
// unread, however the stream reads its numbers.
class BigEndianRecvStream : public RecvStream {
public:
    using RecvStream::RecvStream;
    void retrieveData(void* out, std::uint32_t n) override {
        RecvStream::retrieveData(out, n);
        ByteSwap::swap(out, static_cast<int>(n));
    }
};

// Reads a string of count units from a stream holding its count and its first unit,
// then again once the rest has arrived.
InternationalString readAfterTheRestArrives(RecvStream& in, std::uint16_t count) {
    InternationalString text(u"old");
    EXPECT_THROW(in.readWString(text), RecvStreamException);
    EXPECT_EQ(in.getSize(), 4) << "a failed read consumes nothing";
    EXPECT_EQ(text, u"old");

    in.appendData(StreamBytes(2U * count - 2U, 'z'));
    in.readWString(text);
    EXPECT_EQ(in.getSize(), 0);
    EXPECT_EQ(text.size(), count);
    return text;
}

TEST(FailedReadRetry, AStringWhoseUnitsAreMissingLeavesItsCountUnread) {
    // Count 0x6B02 with one unit of it there.
    RecvStream in(StreamBytes{0x02, 0x6B, 0x02, 0x6B});
    const InternationalString text = readAfterTheRestArrives(in, 0x6B02);
    ASSERT_EQ(text.size(), 0x6B02U);
    EXPECT_EQ(text.front(), static_cast<char16_t>(0x6B02));
    EXPECT_EQ(text.back(), static_cast<char16_t>(0x7A7A));
}

TEST(FailedReadRetry, AStreamThatReadsItsOwnWayLeavesTheCountUnreadToo) {
    BigEndianRecvStream in(StreamBytes{0x00, 0x03, 0x6B, 0x02});
    readAfterTheRestArrives(in, 3);
}

TEST(FailedReadRetry, AMarkHeldByTheCallerStillRewindsOverAStringRead) {
    RecvStream in(StreamBytes{0x01, 0x00, 'a', 0x00, 0x05, 0x00, 'b', 0x00});
    in.lock();
    InternationalString text;
    in.readWString(text);
    EXPECT_EQ(text, u"a");
    EXPECT_THROW(in.readWString(text), RecvStreamException);
    EXPECT_EQ(in.getSize(), 4);
    EXPECT_EQ(in.clearLock(), 4);
    EXPECT_EQ(in.getSize(), 8);
}

TEST(FailedReadRetry, ReadsOfSeveralValuesCanBeOneRead) {
    RecvStream in(StreamBytes{1, 0, 0, 0, 2});
    std::uint32_t first = 0;
    std::uint16_t second = 0;
    EXPECT_THROW(in.readAllOrNothing([&] { in >> first >> second; }), RecvStreamException);
    EXPECT_EQ(in.getSize(), 5);

    in.appendData(StreamBytes{0});
    in.readAllOrNothing([&] { in >> first >> second; });
    EXPECT_EQ(first, 1U);
    EXPECT_EQ(second, 2U);
    EXPECT_EQ(in.getSize(), 0);
}

}  // namespace
