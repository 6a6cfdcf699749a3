#include "Core/Model/Comms/BACnet/BacnetExceptions.h"
#include "Core/Model/Comms/BACnet/BacnetSerialization.h"
#include "Core/Model/Comms/BACnet/tests/BacnetTestBytes.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Streams/RecvStreamException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace BacnetSerialization;
using BacnetTestBytes::Bytes;
using BacnetTestBytes::written;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct IntegerCase {
    std::int64_t value;
    Bytes octets;
};

TEST(BacnetIntegers, UseAsFewOctetsAsTheValueNeedsAtEveryEdge) {
    const std::vector<IntegerCase> unsignedCases = {
        {0, {0x21, 0x00}},
        {255, {0x21, 0xFF}},
        {256, {0x22, 0x01, 0x00}},
        {65535, {0x22, 0xFF, 0xFF}},
        {65536, {0x23, 0x01, 0x00, 0x00}},
        {16777215, {0x23, 0xFF, 0xFF, 0xFF}},
        {16777216, {0x24, 0x01, 0x00, 0x00, 0x00}},
        {0xFFFFFFFF, {0x24, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const IntegerCase& c : unsignedCases) {
        const auto value = static_cast<std::uint32_t>(c.value);
        EXPECT_THAT(written([&](SendStream& s) { encodeApplicationUnsigned(s, value); }), ElementsAreArray(c.octets));
        RecvStream in(c.octets);
        EXPECT_EQ(decodeApplicationUnsigned(in), value);
        EXPECT_TRUE(in.isEmpty());

        // Enumerated values take the same octets under their own tag.
        Bytes enumerated = c.octets;
        enumerated[0] = static_cast<std::uint8_t>(0x90 | (enumerated[0] & 0x07));
        EXPECT_THAT(written([&](SendStream& s) { encodeApplicationEnumerated(s, value); }),
                    ElementsAreArray(enumerated));
        RecvStream enumeratedIn(enumerated);
        EXPECT_EQ(decodeApplicationEnumerated(enumeratedIn), value);
    }

    const std::vector<IntegerCase> signedCases = {
        {0, {0x31, 0x00}},
        {-1, {0x31, 0xFF}},
        {127, {0x31, 0x7F}},
        {-128, {0x31, 0x80}},
        {128, {0x32, 0x00, 0x80}},
        {-129, {0x32, 0xFF, 0x7F}},
        {-32768, {0x32, 0x80, 0x00}},
        {32768, {0x33, 0x00, 0x80, 0x00}},
        {-100000, {0x33, 0xFE, 0x79, 0x60}},
        {-8388608, {0x33, 0x80, 0x00, 0x00}},
        {8388608, {0x34, 0x00, 0x80, 0x00, 0x00}},
        {std::numeric_limits<std::int32_t>::min(), {0x34, 0x80, 0x00, 0x00, 0x00}},
        {std::numeric_limits<std::int32_t>::max(), {0x34, 0x7F, 0xFF, 0xFF, 0xFF}},
    };
    for (const IntegerCase& c : signedCases) {
        const auto value = static_cast<std::int32_t>(c.value);
        EXPECT_THAT(written([&](SendStream& s) { encodeApplicationSigned(s, value); }), ElementsAreArray(c.octets));
        RecvStream in(c.octets);
        EXPECT_EQ(decodeApplicationSigned(in), value);
    }
}

TEST(BacnetIntegers, ALengthOutsideOneToFourIsRefused) {
    for (const std::uint32_t length : {0U, 5U}) {
        RecvStream in(Bytes(8, 0));
        EXPECT_THROW(decodeUnsigned(in, length), BacnetEncodingException);
        EXPECT_THROW(decodeSigned(in, length), BacnetEncodingException);
        EXPECT_THROW(decodeEnumerated(in, length), BacnetEncodingException);
    }
    RecvStream fiveOctets(Bytes{0x25, 0x05, 1, 2, 3, 4, 5});
    EXPECT_THROW(decodeApplicationUnsigned(fiveOctets), BacnetEncodingException);
}

TEST(BacnetTaggedValues, ContextTagsCarryTheGivenNumber) {
    EXPECT_THAT(written([](SendStream& s) { encodeContextUnsigned(s, 2, 5); }), ElementsAre(0x29, 0x05));
    EXPECT_THAT(written([](SendStream& s) { encodeContextUnsigned(s, 20, 5); }), ElementsAre(0xF9, 0x14, 0x05));
    RecvStream in(Bytes{0xF9, 0x14, 0x05});
    EXPECT_EQ(decodeContextUnsigned(in, 20), 5U);

    // A tag number the octet cannot hold writes nothing.
    SendStream out;
    EXPECT_THROW(encodeContextUnsigned(out, 255, 5), BacnetEncodingException);
    EXPECT_THROW(encodeContextReal(out, -1, 1.0F), BacnetEncodingException);
    EXPECT_EQ(out.getSize(), 0);
}

TEST(BacnetTaggedValues, TheWrongClassOrNumberIsRefused) {
    const Bytes contextReal = written([](SendStream& s) { encodeContextReal(s, 4, 1.5F); });
    RecvStream asApplication(contextReal);
    EXPECT_THROW(decodeApplicationReal(asApplication), BacnetEncodingException);
    RecvStream otherNumber(contextReal);
    EXPECT_THROW(decodeContextReal(otherNumber, 3), BacnetEncodingException);
    RecvStream right(contextReal);
    EXPECT_EQ(decodeContextReal(right, 4), 1.5F);

    const Bytes applicationSigned = written([](SendStream& s) { encodeApplicationSigned(s, 5); });
    RecvStream asUnsigned(applicationSigned);
    EXPECT_THROW(decodeApplicationUnsigned(asUnsigned), BacnetEncodingException);
    RecvStream asContext(applicationSigned);
    EXPECT_THROW(decodeContextSigned(asContext, 3), BacnetEncodingException);
    // An opening tag of the right number is no value.
    RecvStream opening(Bytes{0x3E});
    EXPECT_THROW(decodeContextUnsigned(opening, 3), BacnetEncodingException);
}

TEST(BacnetBooleans, ApplicationTagHoldsTheValueContextTagAnOctet) {
    EXPECT_THAT(written([](SendStream& s) { encodeApplicationBoolean(s, true); }), ElementsAre(0x11));
    EXPECT_THAT(written([](SendStream& s) { encodeApplicationBoolean(s, false); }), ElementsAre(0x10));
    EXPECT_THAT(written([](SendStream& s) { encodeContextBoolean(s, 0, true); }), ElementsAre(0x09, 0x01));
    EXPECT_THAT(written([](SendStream& s) { encodeContextBoolean(s, 0, false); }), ElementsAre(0x09, 0x00));

    for (const auto& [octets, value] : std::vector<std::pair<Bytes, bool>>{
             {{0x10}, false}, {{0x11}, true}, {{0x12}, true}, {{0x14}, true}}) {
        RecvStream in(octets);
        EXPECT_EQ(decodeApplicationBoolean(in), value);
        EXPECT_TRUE(in.isEmpty());
    }
    RecvStream context(Bytes{0x09, 0x07});
    EXPECT_TRUE(decodeContextBoolean(context, 0));
    RecvStream twoOctets(Bytes{0x0A, 0x00, 0x01});
    EXPECT_THROW(decodeContextBoolean(twoOctets, 0), BacnetEncodingException);
}

TEST(BacnetRealsAndObjectIds, FixedSizeBigEndianWhateverTheTagSays) {
    EXPECT_THAT(written([](SendStream& s) { encodeApplicationReal(s, 1.0F); }),
                ElementsAre(0x44, 0x3F, 0x80, 0x00, 0x00));
    EXPECT_THAT(written([](SendStream& s) { encodeApplicationDouble(s, -2.0); }),
                ElementsAre(0x55, 0x08, 0xC0, 0x00, 0, 0, 0, 0, 0, 0));
    EXPECT_THAT(written([](SendStream& s) { encodeApplicationObjectId(s, BacnetObjectId(8, 1234)); }),
                ElementsAre(0xC4, 0x02, 0x00, 0x04, 0xD2));
    EXPECT_THAT(written([](SendStream& s) { encodeApplicationObjectId(s, BacnetObjectId(1, 5)); }),
                ElementsAre(0xC4, 0x00, 0x40, 0x00, 0x05));

    // A real under a tag that says 2 octets still reads 4.
    RecvStream shortTag(Bytes{0x42, 0x3F, 0x80, 0x00, 0x00});
    EXPECT_EQ(decodeApplicationReal(shortTag), 1.0F);
    EXPECT_TRUE(shortTag.isEmpty());
    RecvStream id(Bytes{0xC4, 0x00, 0x40, 0x00, 0x05});
    EXPECT_EQ(decodeApplicationObjectId(id), BacnetObjectId(1, 5));
    RecvStream d(Bytes{0x55, 0x08, 0xC0, 0x00, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(decodeApplicationDouble(d), -2.0);
}

TEST(BacnetOctetStrings, AreWrittenAsTheyAreAndCheckedAgainstTheBytesLeft) {
    const Bytes value{0x01, 0xFF, 0x00};
    EXPECT_THAT(written([&](SendStream& s) { encodeApplicationOctetString(s, value); }),
                ElementsAre(0x63, 0x01, 0xFF, 0x00));
    RecvStream in(Bytes{0x63, 0x01, 0xFF, 0x00});
    EXPECT_EQ(decodeApplicationOctetString(in), value);
    EXPECT_THAT(written([](SendStream& s) { encodeContextOctetString(s, 1, {}); }), ElementsAre(0x18));

    RecvStream plain(Bytes{1, 2});
    EXPECT_THROW(decodeOctetString(plain, 3), BacnetEncodingException);
    EXPECT_EQ(plain.getSize(), 2);
}

TEST(BacnetCharacterStrings, AnsiAndUcs2WithTheirLengths) {
    EXPECT_THAT(written([](SendStream& s) { encodeApplicationCharacterString(s, u"AB", kCharacterSetAnsi); }),
                ElementsAre(0x73, 0x00, 'A', 'B'));
    EXPECT_THAT(written([](SendStream& s) { encodeApplicationCharacterString(s, u"A\u0416", kCharacterSetUcs2); }),
                ElementsAre(0x75, 0x05, 0x04, 0x00, 'A', 0x04, 0x16));
    RecvStream ucs2(Bytes{0x75, 0x05, 0x04, 0x00, 'A', 0x04, 0x16});
    EXPECT_EQ(decodeApplicationCharacterString(ucs2), u"A\u0416");
    RecvStream ansi(Bytes{0x73, 0x00, 'A', 'B'});
    EXPECT_EQ(decodeApplicationCharacterString(ansi), u"AB");

    // 300 characters: data length 301 in a two-octet extended length; 252 in one octet.
    const Bytes long300 = written([](SendStream& s) {
        encodeApplicationCharacterString(s, InternationalString(300, u'x'), kCharacterSetAnsi);
    });
    EXPECT_THAT(Bytes(long300.begin(), long300.begin() + 5), ElementsAre(0x75, 0xFE, 0x01, 0x2D, 0x00));
    EXPECT_EQ(long300.size(), 4U + 301U);
    const Bytes long252 = written([](SendStream& s) {
        encodeApplicationCharacterString(s, InternationalString(252, u'x'), kCharacterSetAnsi);
    });
    EXPECT_THAT(Bytes(long252.begin(), long252.begin() + 2), ElementsAre(0x75, 0xFD));
    RecvStream back(long300);
    EXPECT_EQ(decodeApplicationCharacterString(back), InternationalString(300, u'x'));
}

TEST(BacnetCharacterStrings, RefusedTextsWriteNothingAndBadDataIsRefused) {
    SendStream out;
    EXPECT_THROW(encodeApplicationCharacterString(out, u"\u00E9t\u00E9", kCharacterSetAnsi), BacnetEncodingException);
    EXPECT_THROW(encodeCharacterString(out, u"caf\u00E9", kCharacterSetAnsi), BacnetEncodingException);
    EXPECT_THROW(encodeContextCharacterString(out, 1, u"abc", 3), BacnetEncodingException);
    EXPECT_THROW(encodeCharacterString(out, InternationalString(0x8000, u'x'), kCharacterSetUcs2),
                 BacnetEncodingException);
    EXPECT_EQ(out.getSize(), 0);

    const std::vector<Bytes> refused = {
        {0x70},                                // no character-set octet
        {0x74, 0x04, 0x00, 'A', 0x00},         // UCS-2 with an odd number of octets
        {0x73, 0x03, 'A', 'B'},                // an unsupported character set
        {0x75, 0x06, 0x00, 'A', 'B'},          // more octets than arrived
    };
    for (const Bytes& octets : refused) {
        RecvStream in(octets);
        EXPECT_THROW(decodeApplicationCharacterString(in), BacnetEncodingException);
    }
}

TEST(BacnetBitStrings, FirstBitIsTheTopBitAndUnusedBitsAreChecked) {
    EXPECT_THAT(written([](SendStream& s) { encodeApplicationBitstring(s, {}); }), ElementsAre(0x81, 0x00));
    EXPECT_THAT(written([](SendStream& s) { encodeApplicationBitstring(s, {true, false, true}); }),
                ElementsAre(0x82, 0x05, 0xA0));
    const std::vector<bool> nine{true, false, false, false, false, false, false, true, true};
    EXPECT_THAT(written([&](SendStream& s) { encodeApplicationBitstring(s, nine); }),
                ElementsAre(0x83, 0x07, 0x81, 0x80));

    RecvStream three(Bytes{0x82, 0x05, 0xA0});
    EXPECT_EQ(decodeApplicationBitString(three), (std::vector<bool>{true, false, true}));
    RecvStream backNine(Bytes{0x83, 0x07, 0x81, 0x80});
    EXPECT_EQ(decodeApplicationBitString(backNine), nine);
    RecvStream empty(Bytes{0x81, 0x00});
    EXPECT_TRUE(decodeApplicationBitString(empty).empty());
    RecvStream noOctets(Bytes{0x80});
    EXPECT_TRUE(decodeApplicationBitString(noOctets).empty());

    for (const Bytes& octets : {Bytes{0x82, 0x08, 0xFF}, Bytes{0x82, 0xFF, 0xFF}, Bytes{0x81, 0x03}}) {
        RecvStream in(octets);
        EXPECT_THROW(decodeApplicationBitString(in), BacnetEncodingException);
    }

    SendStream out;
    EXPECT_THROW(encodeApplicationBitstring(out, std::vector<bool>(2041, true)), BacnetEncodingException);
    EXPECT_EQ(out.getSize(), 0);
    const Bytes longest = written([](SendStream& s) { encodeApplicationBitstring(s, std::vector<bool>(2040, true)); });
    RecvStream longestIn(longest);
    EXPECT_EQ(decodeApplicationBitString(longestIn).size(), 2040U);
}

class BacnetDates : public ::testing::Test {
protected:
    static void countReport(const char16_t*, std::int32_t, const char*, const char16_t*) { ++reports; }
    void SetUp() override {
        reports = 0;
        previous = installAssertionHandler(countReport);
    }
    void TearDown() override { installAssertionHandler(previous); }

    static inline int reports = 0;
    AssertionHandler previous = nullptr;
};

TEST_F(BacnetDates, AreWrittenWithAnUnspecifiedWeekday) {
    EXPECT_THAT(written([](SendStream& s) { encodeApplicationDate(s, DateOnlyType(24, 12, 2026)); }),
                ElementsAre(0xA4, 126, 12, 24, 0xFF));
    RecvStream in(Bytes{0xA4, 126, 12, 24, 0x04});
    EXPECT_EQ(decodeApplicationDate(in), DateOnlyType(24, 12, 2026));
    EXPECT_EQ(reports, 0);
}

TEST_F(BacnetDates, UnspecifiedFieldsReadAsFixedValuesOrAsEmpty) {
    RecvStream all(Bytes{0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_TRUE(decodeDate(all).isEmpty());
    RecvStream partly(Bytes{0xFF, 5, 0xFF, 0xFF});
    EXPECT_EQ(decodeDate(partly), DateOnlyType(1, 5, 1900));
    RecvStream noMonth(Bytes{100, 0xFF, 9, 3});
    EXPECT_EQ(decodeDate(noMonth), DateOnlyType(9, 1, 2000));
}

TEST_F(BacnetDates, AnEmptyDateIsReportedAndAYearOutsideTheOctetRefused) {
    EXPECT_THAT(written([](SendStream& s) { encodeDate(s, DateOnlyType()); }), ElementsAre(0xFF, 0xFF, 0xFF, 0xFF));
    EXPECT_EQ(reports, 1);

    EXPECT_THAT(written([](SendStream& s) { encodeDate(s, DateOnlyType(31, 12, 2154)); }),
                ElementsAre(254, 12, 31, 0xFF));
    for (const int year : {1899, 2155}) {
        SendStream out;
        EXPECT_THROW(encodeApplicationDate(out, DateOnlyType(1, 1, year)), BacnetEncodingException);
        EXPECT_EQ(out.getSize(), 0);
    }
}

TEST(BacnetTimes, HundredthsAreCutAndUnspecifiedFieldsReadAsZero) {
    TimeType time;
    time.setTimeOnly(13 * 3600 + 5 * 60 + 9);
    time.setMilliSeconds(479);
    EXPECT_THAT(written([&](SendStream& s) { encodeApplicationTime(s, time); }), ElementsAre(0xB4, 13, 5, 9, 47));

    RecvStream in(Bytes{0xB4, 13, 5, 9, 47});
    const TimeType back = decodeApplicationTime(in);
    EXPECT_EQ(back.getHour(), 13);
    EXPECT_EQ(back.getMinute(), 5);
    EXPECT_EQ(back.getSecond(), 9);
    EXPECT_EQ(back.getMilliSeconds(), 470);

    RecvStream all(Bytes{0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_TRUE(decodeTime(all).isEmpty());
    RecvStream partly(Bytes{7, 0xFF, 30, 0xFF});
    const TimeType partlyBack = decodeTime(partly);
    EXPECT_EQ(partlyBack.getHour(), 7);
    EXPECT_EQ(partlyBack.getMinute(), 0);
    EXPECT_EQ(partlyBack.getSecond(), 30);
    EXPECT_EQ(partlyBack.getMilliSeconds(), 0);
}

TEST(BacnetStreams, RunningOutInsideAFixedSizeValueRaisesTheStreamException) {
    // The tag's length fits the bytes left; the identifier's four octets do not.
    RecvStream in(Bytes{0xC2, 0x00, 0x40});
    EXPECT_THROW(decodeApplicationObjectId(in), RecvStreamException);
}

}  // namespace
