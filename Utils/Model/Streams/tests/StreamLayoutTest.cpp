#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Streams/ByteSwap.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/Streams/WireStructs.h"
#include "Utils/Model/Base/InternationalString.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

StreamBytes bytesOf(SendStream& stream) {
    return *stream.getData(-1, false);
}

TEST(StreamLayout, PrimitivesAreRawLittleEndianWithoutGaps) {
    SendStream out;
    out << true << std::int8_t{-2} << std::uint16_t{0x1234} << std::int16_t{-2} << std::int32_t{0x01020304}
        << std::uint32_t{0xA0B0C0D0U} << std::int64_t{0x0102030405060708LL} << 1.0f << 2.0 << u'\u0416'
        << L'A' << false;
    EXPECT_THAT(bytesOf(out),
                ElementsAre(0x01, 0xFE, 0x34, 0x12, 0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xD0, 0xC0, 0xB0,
                            0xA0, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F, 0,
                            0, 0, 0, 0, 0, 0x00, 0x40, 0x16, 0x04, 0x41, 0x00, 0x00));
}

TEST(StreamLayout, PrimitivesReadBackAndAnyNonZeroByteIsTrue) {
    SendStream out;
    out << std::uint8_t{7} << std::int16_t{-300} << std::uint32_t{4000000000U} << std::int64_t{-5} << 3.5f
        << -1.25 << u'x' << L'y';
    out.appendData("\x02", 1);  // a bool written by someone else as 2
    RecvStream in(out, -1);
    std::uint8_t u8 = 0;
    std::int16_t i16 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    float f = 0;
    double d = 0;
    char16_t c16 = 0;
    wchar_t wc = 0;
    bool flag = false;
    in >> u8 >> i16 >> u32 >> i64 >> f >> d >> c16 >> wc >> flag;
    EXPECT_EQ(u8, 7);
    EXPECT_EQ(i16, -300);
    EXPECT_EQ(u32, 4000000000U);
    EXPECT_EQ(i64, -5);
    EXPECT_EQ(f, 3.5f);
    EXPECT_EQ(d, -1.25);
    EXPECT_EQ(c16, u'x');
    EXPECT_EQ(wc, L'y');
    EXPECT_TRUE(flag);
    EXPECT_TRUE(in.isEmpty());
}

TEST(StreamLayout, ShortPrimitiveReadRaisesAndConsumesNothing) {
    RecvStream in(StreamBytes{1, 2, 3});
    std::int32_t value = 0;
    EXPECT_THROW(in >> value, RecvStreamException);
    EXPECT_EQ(in.getSize(), 3);
    EXPECT_THAT(*in.getData(-1, false), ElementsAre(1, 2, 3));
}

TEST(StreamLayout, WideStringIsCountThenUnits) {
    SendStream out;
    out << InternationalString(u"ab\u0416");
    EXPECT_THAT(bytesOf(out), ElementsAre(3, 0, 'a', 0, 'b', 0, 0x16, 0x04));
    RecvStream in(out, -1);
    InternationalString text;
    in >> text;
    EXPECT_EQ(text, u"ab\u0416");
}

TEST(StreamLayout, OverlongStringsAreCutToWhatTheCountCanSay) {
    SendStream out;
    out.writeWString(InternationalString(65537, u'z'));
    EXPECT_EQ(out.getSize(), 2 + 2 * 65535);
    RecvStream in(out, -1);
    InternationalString text;
    in >> text;
    EXPECT_EQ(text, InternationalString(65535, u'z'));

    // A surrogate pair across the limit is left out whole.
    InternationalString paired(65534, u'y');
    paired += u"\U0001F600";
    SendStream pair;
    pair.writeWString(paired);
    EXPECT_EQ(pair.getSize(), 2 + 2 * 65534);

    SendStream narrow;
    narrow.writeAString(InternationalString(70000, u'n'));
    EXPECT_EQ(narrow.getSize(), 2 + 65535);
    SendStream wide;
    wide.writeAString(InternationalString(40000, u'\u0416'));
    EXPECT_EQ(wide.getSize(), 2 + 2 * 32767);
    EXPECT_EQ(wide.getRawDataPtr()[0], 0xFE);  // 65534 bytes: whole units only
}

TEST(StreamLayout, FixedWidthWideFields) {
    SendStream cut;
    cut.writeWStringData(InternationalString(u"abcdef"), 4);
    EXPECT_THAT(bytesOf(cut), ElementsAre('a', 0, 'b', 0, 'c', 0, 'd', 0));

    SendStream padded;
    padded.writeWStringData(InternationalString(u"ab"), 4);
    EXPECT_THAT(bytesOf(padded), ElementsAre('a', 0, 'b', 0, 0, 0, 0, 0));

    RecvStream in(StreamBytes{'a', 0, 'b', 0, 0, 0, 0, 0, 0, 0, 0x55});
    InternationalString text;
    in.readWStringData(text, 5);
    EXPECT_EQ(text, u"ab");
    EXPECT_EQ(in.getSize(), 1);

    RecvStream full(StreamBytes{'x', 0, 'y', 0});
    full.readWStringData(text, 2);
    EXPECT_EQ(text, u"xy");
}

TEST(StreamLayout, WideStringLongerThanTheStreamRaisesAndLeavesItsCountUnread) {
    RecvStream in(StreamBytes{0xFF, 0xFF, 'a', 0});
    InternationalString text(u"old");
    EXPECT_THROW(in.readWString(text), RecvStreamException);
    EXPECT_EQ(in.getSize(), 4);
    EXPECT_EQ(text, u"old");
}

TEST(StreamLayout, NarrowStrings) {
    struct Case {
        const char16_t* text;
        StreamBytes written;
        const char16_t* readBack;
    };
    const Case cases[] = {
        {u"abc", {3, 0, 'a', 'b', 'c'}, u"abc"},
        {u"caf\u00E9", {4, 0, 'c', 'a', 'f', 0xE9}, u"caf\u00E9"},
        {u"\u0081x", {2, 0, '?', 'x'}, u"?x"},  // no place in the code page 1252
        {u"\u0416\u0418", {4, 0, 0x16, 0x04, 0x18, 0x04}, u"\u0016\u0004\u0018\u0004"},
        {u"A\u0416", {4, 0, 0x41, 0x00, 0x16, 0x04}, u"A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text " + testing::PrintToString(InternationalString(c.text)));
        SendStream out;
        out.writeAString(InternationalString(c.text));
        EXPECT_EQ(bytesOf(out), c.written);
        RecvStream in(out, -1);
        InternationalString text;
        in.readAString(text);
        EXPECT_EQ(text, c.readBack);
        EXPECT_TRUE(in.isEmpty());
    }
}

TEST(StreamLayout, NarrowStringTakesWhatIsThere) {
    RecvStream in(StreamBytes{10, 0, 'w', 'x', 'y', 'z'});
    InternationalString text;
    in.readAString(text);
    EXPECT_EQ(text, u"wxyz");
    EXPECT_TRUE(in.isEmpty());

    RecvStream field(StreamBytes{'h', 'i', 0, 'x', 'q'});
    field.readAStringData(text, 4);
    EXPECT_EQ(text, u"hi");
    EXPECT_EQ(field.getSize(), 1);
}

TEST(StreamLayout, TextLiteralIsAWideString) {
    SendStream out;
    out << u"hi";
    EXPECT_THAT(bytesOf(out), ElementsAre(2, 0, 'h', 0, 'i', 0));
}

TEST(StreamLayout, WireStructuresFieldByField) {
    SendStream out;
    out << v_address{0x06, 0x0102, 0x0304, 5, 6, 7} << v_version{1, 2, 0x0304} << v_time{0x01020304U, -2};
    EXPECT_THAT(bytesOf(out), ElementsAre(0x06, 0x02, 0x01, 0x04, 0x03, 5, 6, 7, 1, 2, 0x04, 0x03, 0x04, 0x03,
                                          0x02, 0x01, 0xFE, 0xFF));
    RecvStream in(out, -1);
    v_address address;
    v_version version;
    v_time time;
    in >> address >> version >> time;
    EXPECT_EQ(address.level1, 0x0304);
    EXPECT_EQ(address.level4, 7);
    EXPECT_EQ(version.versionPatch, 0x0304);
    EXPECT_EQ(time.seconds, 0x01020304U);
    EXPECT_EQ(time.dstOffset, -2);
}

TEST(StreamLayout, StreamOperandAppendsTheOtherStreamsUnreadBytes) {
    SendStream other;
    other << std::uint8_t{1} << std::uint8_t{2};
    SendStream out;
    out << std::uint8_t{9} << other;
    EXPECT_THAT(bytesOf(out), ElementsAre(9, 1, 2));
    EXPECT_EQ(other.getSize(), 2);
}

TEST(StreamLayout, FlushToAndDataAsString) {
    SendStream out;
    out << std::uint8_t{'A'} << std::uint8_t{0xE9};
    std::u16string text(u">");
    out.getDataAsString(text);
    EXPECT_EQ(text, u">A\u00E9");
    StreamBytes sink{7};
    out.flushTo(sink);
    EXPECT_THAT(sink, ElementsAre(7, 'A', 0xE9));
    EXPECT_TRUE(out.isEmpty());
    out.flushTo(sink);
    EXPECT_EQ(sink.size(), 3U);
}

// A stream with big-endian primitives, as the device streams make them: every value
// passes through the one overridden slot.
class BigEndianSendStream : public SendStream {
public:
    void appendPrimitive(const void* value, std::int32_t size) override {
        unsigned char bytes[16];
        std::memcpy(bytes, value, static_cast<std::size_t>(size));
        ByteSwap::swap(bytes, size);
        SendStream::appendPrimitive(bytes, size);
    }
};

TEST(StreamLayout, OneSlotChangesTheByteOrderOfEveryPrimitive) {
    BigEndianSendStream out;
    out << std::uint16_t{0x0102} << std::int32_t{0x03040506} << InternationalString(u"A");
    EXPECT_THAT(bytesOf(out), ElementsAre(0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x00, 0x01, 0x00, 0x41));
}

TEST(ByteSwapTest, ReversesWholeRanges) {
    unsigned char four[] = {1, 2, 3, 4};
    ByteSwap::swap(four, 4);
    EXPECT_THAT(four, ElementsAre(4, 3, 2, 1));
    unsigned char three[] = {1, 2, 3};
    ByteSwap::swap(three, 3);
    EXPECT_THAT(three, ElementsAre(3, 2, 1));
    unsigned char two[] = {1, 2};
    ByteSwap::swap(two, -2);
    EXPECT_THAT(two, ElementsAre(1, 2));
}

}  // namespace

namespace {

TEST(RecvStreamExceptionTest, CarriesItsTextAndThrowPoint) {
    RecvStream in;
    try {
        std::uint8_t byte = 0;
        in >> byte;
        FAIL() << "reading from an empty stream must raise";
    } catch (const RecvStreamException& exception) {
        EXPECT_EQ(InternationalString(exception.getExceptionName()), u"RecvStreamException");
        EXPECT_FALSE(exception.getMessageAsString().empty());
        EXPECT_FALSE(exception.getThrowPointAsString().empty());
    }
}

TEST(RecvStreamExceptionTest, MessageIsText620OrItsFallbackLoggedAtTrace) {
    ScopedLogCapture capture(VLogger::getLogger(u"Exceptions"), VLogger::Trace);
    EXPECT_EQ(RecvStreamException().getMessageAsString(),
              u"<Communications error - expected data not received>");
    {
        ScopedStringTable english{makeEnglishCoreStringTable()};
        EXPECT_EQ(RecvStreamException().getMessageAsString(),
                  u"Communications error - expected data not received.");
    }
    RecvStream in;
    std::uint16_t value = 0;
    EXPECT_THROW(in >> value, RecvStreamException);
    const auto lines = capture.getLines();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].level, VLogger::Trace);
    EXPECT_EQ(lines[0].message, u"[RecvStreamException]: <Communications error - expected data not received>");
}

}  // namespace

namespace {

// A receive stream with big-endian primitives: its override must see every value read,
// whatever shortcut plain streams take.
class BigEndianRecvStream : public RecvStream {
public:
    using RecvStream::RecvStream;
    void retrieveData(void* out, std::uint32_t n) override {
        RecvStream::retrieveData(out, n);
        ByteSwap::swap(out, static_cast<int>(n));
    }
};

TEST(StreamLayout, OverridesOfRetrieveDataSeeEveryPrimitive) {
    BigEndianRecvStream in(StreamBytes{0x01, 0x02, 0x03, 0x04, 0x05, 0x06});
    std::uint16_t a = 0;
    std::uint32_t b = 0;
    in >> a >> b;
    EXPECT_EQ(a, 0x0102);
    EXPECT_EQ(b, 0x03040506U);
}

TEST(StreamLayout, MarksHoldWhileReadingManyValues) {
    SendStream out;
    for (std::int32_t i = 0; i < 1000; ++i) {
        out << i;
    }
    RecvStream in(out, -1);
    std::int32_t value = 0;
    in >> value;
    in.lock();
    for (int i = 0; i < 500; ++i) {
        in >> value;
    }
    EXPECT_EQ(in.clearLock(), 2000);
    in >> value;
    EXPECT_EQ(value, 1);
    for (int i = 2; i < 1000; ++i) {
        in >> value;
        ASSERT_EQ(value, i);
    }
    EXPECT_THROW(in >> value, RecvStreamException);
}

}  // namespace
