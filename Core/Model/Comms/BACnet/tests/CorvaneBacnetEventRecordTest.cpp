#include "Core/Model/Comms/BACnet/BacnetExceptions.h"
#include "Core/Model/Comms/BACnet/BacnetSerialization.h"
#include "Core/Model/Comms/BACnet/BacnetTag.h"
#include "Core/Model/Comms/BACnet/CorvaneBacnetEventRecord.h"
#include "Core/Model/Comms/BACnet/tests/BacnetTestBytes.h"
#include "Utils/Model/Streams/RecvStreamException.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace BacnetSerialization;
using BacnetTestBytes::Bytes;
using BacnetTestBytes::written;

// Sequence number 0x12345678, 24 December 2026, 13:45:07.89, object (8, 1234), event 22.
Bytes recordHeader() {
    return written([](SendStream& s) {
        encodeApplicationUnsigned(s, 0x12345678U);
        encodeApplicationDate(s, DateOnlyType(24, 12, 2026));
        TimeType time;
        time.setTimeOnly(13 * 3600 + 45 * 60 + 7);
        time.setMilliSeconds(890);
        encodeApplicationTime(s, time);
        encodeApplicationObjectId(s, BacnetObjectId(8, 1234));
        encodeApplicationEnumerated(s, 22);
    });
}

TEST(CorvaneBacnetEventRecordHeader, ReadsTheFiveValuesAndLeavesWhatFollows) {
    Bytes bytes = recordHeader();
    bytes.push_back(0x21);
    RecvStream in(bytes);
    CorvaneBacnetEventRecordHeader header;
    header.read(in);
    EXPECT_TRUE(header.sequenceNumberRead);
    EXPECT_EQ(header.sequenceNumber, 0x12345678U);
    EXPECT_EQ(header.date, DateOnlyType(24, 12, 2026));
    EXPECT_EQ(header.timeOfDay.getHour(), 13);
    EXPECT_EQ(header.timeOfDay.getSecond(), 7);
    EXPECT_EQ(header.timeOfDay.getMilliSeconds(), 890);
    EXPECT_EQ(header.objectId, BacnetObjectId(8, 1234));
    EXPECT_EQ(header.eventId, 22U);
    EXPECT_EQ(in.getSize(), 1);
}

TEST(CorvaneBacnetEventRecordHeader, AFailureAfterTheSequenceNumberKeepsItsFullValue) {
    const Bytes whole = recordHeader();
    // Cut right behind the sequence number, the stream runs out; cut inside the date, the
    // date's tag claims more than is left.
    RecvStream atTag(Bytes(whole.begin(), whole.begin() + 5));
    CorvaneBacnetEventRecordHeader header;
    EXPECT_THROW(header.read(atTag), RecvStreamException);
    EXPECT_TRUE(header.sequenceNumberRead);
    EXPECT_EQ(header.sequenceNumber, 0x12345678U);

    RecvStream inValue(Bytes(whole.begin(), whole.begin() + 8));
    CorvaneBacnetEventRecordHeader again;
    EXPECT_THROW(again.read(inValue), BacnetEncodingException);
    EXPECT_EQ(again.sequenceNumber, 0x12345678U);

    // A record that opens with anything but an application unsigned reads nothing.
    RecvStream wrongKind(written([](SendStream& s) { encodeApplicationEnumerated(s, 7); }));
    CorvaneBacnetEventRecordHeader none;
    EXPECT_THROW(none.read(wrongKind), BacnetEncodingException);
    EXPECT_FALSE(none.sequenceNumberRead);
}

TEST(CorvaneBacnetEventRecordHeader, LongerFormsOfTheValuesReadAlike) {
    // The sequence number with its length in an octet of its own: legal, not the usual form.
    Bytes longer = recordHeader();
    longer[0] = 0x04;
    longer.insert(longer.begin(), 0x25);
    RecvStream in(longer);
    CorvaneBacnetEventRecordHeader header;
    header.read(in);
    EXPECT_EQ(header.sequenceNumber, 0x12345678U);
    EXPECT_EQ(header.eventId, 22U);
    EXPECT_TRUE(in.isEmpty());
}

struct SkipCase {
    const char* name;
    Bytes value;
};

TEST(CorvaneBacnetEventValues, SkipValueConsumesExactlyOneValueOfEveryForm) {
    const SkipCase cases[] = {
        // The tag's length/value/type is the value itself: no data octet follows.
        {"application boolean true", {0x11}},
        {"application boolean false", {0x10}},
        {"context boolean", {0x39, 0x01}},
        {"application unsigned", {0x22, 0x01, 0x02}},
        {"extended tag number", {0xF9, 0x20, 0x05}},
        {"extended length", written([](SendStream& s) { encodeApplicationOctetString(s, Bytes(20, 0x5A)); })},
        {"empty constructed value", {0x3E, 0x3F}},
        {"constructed value with a boolean", {0x2E, 0x11, 0x21, 0x04, 0x2F}},
        // The same number nested inside itself: only the outer closing tag ends it.
        {"nested constructed values", {0x2E, 0x0E, 0x2E, 0x91, 0x03, 0x2F, 0x0F, 0x19, 0x01, 0x2F}},
    };
    for (const SkipCase& c : cases) {
        Bytes bytes = c.value;
        bytes.push_back(0x21);  // the next value, which must stay
        RecvStream in(bytes);
        CorvaneBacnetEventValues::skipValue(in);
        EXPECT_EQ(in.getSize(), 1) << c.name;
    }
}

// Nesting deeper than a record ever does, with the innermost closing tag right or wrong.
TEST(CorvaneBacnetEventValues, SkipValueFollowsNestingOfAnyDepth) {
    constexpr int kDepth = 40;
    Bytes nested;
    for (int level = 0; level < kDepth; ++level) {
        nested.push_back(static_cast<std::uint8_t>(((level % 14) << 4) | 0x0E));
        nested.push_back(0x21);
        nested.push_back(0x07);
    }
    Bytes wellFormed = nested;
    for (int level = kDepth - 1; level >= 0; --level) {
        wellFormed.push_back(static_cast<std::uint8_t>(((level % 14) << 4) | 0x0F));
    }
    wellFormed.push_back(0x21);  // the next value, which must stay
    RecvStream in(wellFormed);
    CorvaneBacnetEventValues::skipValue(in);
    EXPECT_EQ(in.getSize(), 1);

    for (const int wrongLevel : {kDepth - 1, 3}) {
        Bytes crossed = nested;
        for (int level = kDepth - 1; level >= 0; --level) {
            const int number = level == wrongLevel ? 14 : level % 14;
            crossed.push_back(static_cast<std::uint8_t>((number << 4) | 0x0F));
        }
        RecvStream bad(crossed);
        EXPECT_THROW(CorvaneBacnetEventValues::skipValue(bad), BacnetEncodingException) << wrongLevel;
    }
}

TEST(CorvaneBacnetEventValues, PeekTagAnswersAsTheTagReaderDoes) {
    const Bytes cases[] = {
        {0x21, 0x05},       {0x11},       {0x10, 0x21}, {0x3E, 0x3F}, {0x3F},       {0x09, 0x00},
        {0x26, 1, 2, 3, 4, 5, 6},  {0xF9, 0x20, 0x05},  {0x25, 0x01, 0x07},       {0x5C, 1, 2, 3, 4},
    };
    for (const Bytes& bytes : cases) {
        RecvStream fast(bytes);
        RecvStream general(bytes);
        const BacnetTagHeader peeked = CorvaneBacnetEventValues::peekTag(fast);
        const BacnetTagHeader expected = BacnetTag::peekHeader(general);
        EXPECT_EQ(peeked.type, expected.type) << int{bytes[0]};
        EXPECT_EQ(peeked.tagNumber, expected.tagNumber) << int{bytes[0]};
        EXPECT_EQ(peeked.contextSpecific, expected.contextSpecific) << int{bytes[0]};
        EXPECT_EQ(peeked.lengthValueType, expected.lengthValueType) << int{bytes[0]};
        EXPECT_EQ(fast.getSize(), static_cast<std::int32_t>(bytes.size())) << int{bytes[0]};
    }
    // A length beyond the data is refused, as the tag reader refuses it.
    RecvStream tooLong(Bytes{0x24, 0x01});
    EXPECT_THROW(CorvaneBacnetEventValues::peekTag(tooLong), BacnetEncodingException);
}

TEST(CorvaneBacnetEventValues, SkipValueRefusesWhatIsNoValue) {
    const SkipCase encodingErrors[] = {
        {"a closing tag", {0x2F, 0x21, 0x01}},
        {"a closing tag of another number", {0x2E, 0x21, 0x01, 0x3F, 0x2F}},
        {"a length beyond the data", {0x24, 0x01}},
    };
    for (const SkipCase& c : encodingErrors) {
        RecvStream in(c.value);
        EXPECT_THROW(CorvaneBacnetEventValues::skipValue(in), BacnetEncodingException) << c.name;
    }
    RecvStream unclosed(Bytes{0x2E, 0x21, 0x01, 0x0E});
    EXPECT_THROW(CorvaneBacnetEventValues::skipValue(unclosed), RecvStreamException);
}

}  // namespace
