#include "Core/Model/Comms/BACnet/BacnetExceptions.h"
#include "Core/Model/Comms/BACnet/BacnetObjectId.h"
#include "Core/Model/Comms/BACnet/BacnetTag.h"
#include "Core/Model/Comms/BACnet/tests/BacnetTestBytes.h"
#include "Utils/Model/Streams/RecvStreamException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using BacnetTestBytes::Bytes;
using BacnetTestBytes::written;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct GeneralTagCase {
    std::uint8_t number;
    bool context;
    std::uint32_t length;
    Bytes octets;
};

// Every form of the tag number and of the length: short, extended number, and the one,
// two and four octet extended lengths at their edges.
const std::vector<GeneralTagCase> kGeneralTags = {
    {2, false, 1, {0x21}},
    {2, true, 1, {0x29}},
    {14, true, 4, {0xEC}},
    {15, true, 1, {0xF9, 0x0F}},
    {20, true, 1, {0xF9, 0x14}},
    {254, false, 0, {0xF0, 0xFE}},
    {6, false, 5, {0x65, 0x05}},
    {6, false, 253, {0x65, 0xFD}},
    {6, false, 254, {0x65, 0xFE, 0x00, 0xFE}},
    {6, false, 65535, {0x65, 0xFE, 0xFF, 0xFF}},
    {6, false, 65536, {0x65, 0xFF, 0x00, 0x01, 0x00, 0x00}},
    {20, true, 300, {0xFD, 0x14, 0xFE, 0x01, 0x2C}},
};

TEST(BacnetTag, GeneralTagsAreWrittenAndReadInEveryForm) {
    for (const GeneralTagCase& c : kGeneralTags) {
        SCOPED_TRACE(testing::Message() << "tag " << int(c.number) << " length " << c.length);
        const BacnetGeneralTag tag(c.number, c.context, c.length);
        const Bytes octets = written([&](SendStream& s) { tag.serialize(s); });
        EXPECT_THAT(octets, ElementsAreArray(c.octets));

        // Read back with enough data behind it.
        Bytes withData = octets;
        withData.resize(octets.size() + c.length, 0xAA);
        RecvStream in(withData);
        const std::shared_ptr<BacnetTag> read = BacnetTag::createTag(in);
        EXPECT_EQ(read->getTagType(), TagType::GeneralTag);
        EXPECT_EQ(read->getTagNumber(), c.number);
        EXPECT_EQ(read->isContextSpecific(), c.context);
        EXPECT_EQ(read->getDataLength(), c.length);
        EXPECT_EQ(in.getSize(), static_cast<std::int32_t>(c.length));
    }
}

TEST(BacnetTag, OpeningAndClosingTagsInShortAndExtendedForm) {
    EXPECT_THAT(written([](SendStream& s) { BacnetOpeningTag(3).serialize(s); }), ElementsAre(0x3E));
    EXPECT_THAT(written([](SendStream& s) { BacnetClosingTag(3).serialize(s); }), ElementsAre(0x3F));
    EXPECT_THAT(written([](SendStream& s) { BacnetOpeningTag(20).serialize(s); }), ElementsAre(0xFE, 0x14));
    EXPECT_THAT(written([](SendStream& s) { BacnetClosingTag(20).serialize(s); }), ElementsAre(0xFF, 0x14));

    RecvStream in(Bytes{0xFE, 0x14, 0x3F});
    const std::shared_ptr<BacnetTag> opening = BacnetTag::createTag(in);
    EXPECT_EQ(opening->getTagType(), TagType::OpeningTag);
    EXPECT_EQ(opening->getTagNumber(), 20);
    EXPECT_TRUE(opening->isContextSpecific());
    EXPECT_EQ(opening->getDataLength(), 0U);
    const std::shared_ptr<BacnetTag> closing = BacnetTag::createTag(in);
    EXPECT_EQ(closing->getTagType(), TagType::ClosingTag);
    EXPECT_EQ(closing->getTagNumber(), 3);
    EXPECT_TRUE(in.isEmpty());
}

TEST(BacnetTag, AnApplicationBooleanHoldsItsValueNotALength) {
    // 0x11 is an application boolean true with nothing after it: no length to check.
    RecvStream in(Bytes{0x11});
    const std::shared_ptr<BacnetTag> tag = BacnetTag::createTag(in);
    EXPECT_EQ(tag->getDataLength(), 1U);
    EXPECT_TRUE(in.isEmpty());
}

TEST(BacnetTag, ALengthBeyondTheBytesLeftOrTheReservedNumberIsRefused) {
    const std::vector<Bytes> cutShort = {
        {0x21},                                  // unsigned of 1 octet, none follows
        {0x65, 0x05, 1, 2, 3, 4},                // octet string of 5, 4 follow
        {0x65, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0},  // a 4-octet length of 2 GiB
        {0x65, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},    // and one that an int would read as -1
        {0x2D, 0xFE, 0x01, 0x00},                // a context tag is no exception
        {0xF9, 0xFF, 0x00},                      // the reserved tag number 255
        {0xFE, 0xFF},                            // also on an opening tag
    };
    for (const Bytes& octets : cutShort) {
        RecvStream in(octets);
        EXPECT_THROW(BacnetTag::createTag(in), BacnetEncodingException);
    }
}

TEST(BacnetTag, ATagCutShortRaisesTheStreamException) {
    for (const Bytes& octets : {Bytes{}, Bytes{0xF9}, Bytes{0x65}, Bytes{0x65, 0xFE, 0x01}, Bytes{0xFE}}) {
        RecvStream in(octets);
        EXPECT_THROW(BacnetTag::createTag(in), RecvStreamException);
    }
}

TEST(BacnetTag, PeekLeavesTheStreamWhereItWasAlsoWhenReadingFails) {
    RecvStream in(Bytes{0x29, 0x05});
    const std::shared_ptr<BacnetTag> tag = BacnetTag::peekTag(in);
    EXPECT_EQ(tag->getTagNumber(), 2);
    EXPECT_EQ(in.getSize(), 2);

    RecvStream bad(Bytes{0x65, 0xFE, 0x01});
    EXPECT_THROW(BacnetTag::peekTag(bad), RecvStreamException);
    EXPECT_EQ(bad.getSize(), 3);
    RecvStream tooLong(Bytes{0x65, 0x09, 0x00});
    EXPECT_THROW(BacnetTag::peekTag(tooLong), BacnetEncodingException);
    EXPECT_EQ(tooLong.getSize(), 3);
}

TEST(BacnetTag, HeadersReadAsTheTagsDoWithoutATagObject) {
    RecvStream in(Bytes{0xFE, 0x14, 0xF9, 0x14, 0x05, 0x11, 0x3F});
    const BacnetTagHeader peeked = BacnetTag::peekHeader(in);
    EXPECT_EQ(in.getSize(), 7);
    EXPECT_EQ(peeked.type, TagType::OpeningTag);
    EXPECT_EQ(peeked.tagNumber, 20);
    EXPECT_EQ(BacnetTag::readHeader(in).type, TagType::OpeningTag);
    const BacnetTagHeader general = BacnetTag::readHeader(in);
    EXPECT_EQ(general.type, TagType::GeneralTag);
    EXPECT_EQ(general.tagNumber, 20);
    EXPECT_TRUE(general.contextSpecific);
    EXPECT_EQ(general.lengthValueType, 1U);
    in.skipData(1);
    const BacnetTagHeader boolean = BacnetTag::readHeader(in);
    EXPECT_FALSE(boolean.contextSpecific);
    EXPECT_EQ(boolean.lengthValueType, 1U);
    EXPECT_EQ(BacnetTag::readHeader(in).type, TagType::ClosingTag);

    RecvStream tooLong(Bytes{0x65, 0x09, 0x00});
    EXPECT_THROW(BacnetTag::peekHeader(tooLong), BacnetEncodingException);
    EXPECT_EQ(tooLong.getSize(), 3);
}

// Every first octet, followed by data of every length from none to more than enough:
// the header readers (which decode one-octet tags on the unread octets) answer as the tag
// objects do, consume as much, and refuse what they refuse with the same exception,
// leaving the stream where the tag reader leaves it.
TEST(BacnetTag, HeadersAgreeWithTheTagObjectsForEveryFirstOctet) {
    enum class Outcome { Read, CutShort, BadEncoding };
    for (int first = 0; first <= 0xFF; ++first) {
        for (std::size_t following = 0; following <= 6; ++following) {
            Bytes octets(1 + following, 0x03);
            octets[0] = static_cast<std::uint8_t>(first);
            const std::string name = std::to_string(first) + " with " + std::to_string(following) + " octets";

            RecvStream objectIn(octets);
            Outcome expected = Outcome::Read;
            std::shared_ptr<BacnetTag> tag;
            try {
                tag = BacnetTag::createTag(objectIn);
            } catch (const RecvStreamException&) {
                expected = Outcome::CutShort;
            } catch (const BacnetEncodingException&) {
                expected = Outcome::BadEncoding;
            }

            RecvStream peekIn(octets);
            RecvStream readIn(octets);
            Outcome peekOutcome = Outcome::Read;
            Outcome readOutcome = Outcome::Read;
            BacnetTagHeader peeked;
            BacnetTagHeader read;
            try {
                peeked = BacnetTag::peekHeader(peekIn);
            } catch (const RecvStreamException&) {
                peekOutcome = Outcome::CutShort;
            } catch (const BacnetEncodingException&) {
                peekOutcome = Outcome::BadEncoding;
            }
            try {
                read = BacnetTag::readHeader(readIn);
            } catch (const RecvStreamException&) {
                readOutcome = Outcome::CutShort;
            } catch (const BacnetEncodingException&) {
                readOutcome = Outcome::BadEncoding;
            }
            ASSERT_EQ(peekOutcome, expected) << name;
            ASSERT_EQ(readOutcome, expected) << name;
            EXPECT_EQ(peekIn.getSize(), static_cast<std::int32_t>(octets.size())) << name;
            EXPECT_EQ(readIn.getSize(), objectIn.getSize()) << name;
            if (expected != Outcome::Read) {
                continue;
            }
            for (const BacnetTagHeader& header : {peeked, read}) {
                EXPECT_EQ(header.type, tag->getTagType()) << name;
                EXPECT_EQ(header.tagNumber, tag->getTagNumber()) << name;
                EXPECT_EQ(header.contextSpecific, tag->isContextSpecific()) << name;
                EXPECT_EQ(header.lengthValueType, tag->getDataLength()) << name;
            }
        }
    }
}

TEST(BacnetObjectId, KeepsTenTypeBitsAndTwentyTwoInstanceBits) {
    const BacnetObjectId device(8, 1234);
    EXPECT_EQ(device.getObjectId(), 0x020004D2U);
    EXPECT_EQ(device.getObjectType(), 8);
    EXPECT_EQ(device.getInstance(), 1234U);
    EXPECT_FALSE(device.isEmpty());
    EXPECT_TRUE(BacnetObjectId().isEmpty());

    // Bits that do not fit are dropped, not carried into the neighbouring field.
    const BacnetObjectId clipped(0x7FF, 0xFFFFFFFF);
    EXPECT_EQ(clipped.getObjectType(), 0x3FF);
    EXPECT_EQ(clipped.getInstance(), 0x3FFFFFU);
    EXPECT_EQ(BacnetObjectId::createObjectId(1, 0x400005), 0x00400005U);

    EXPECT_EQ(BacnetObjectId(0x020004D2U), device);
    EXPECT_LT(BacnetObjectId(8, 1), BacnetObjectId(8, 2));
    EXPECT_LT(BacnetObjectId(7, 0x3FFFFF), BacnetObjectId(8, 0));
    EXPECT_NE(BacnetObjectId(8, 1), BacnetObjectId(9, 1));
    EXPECT_GE(BacnetObjectId(8, 2), BacnetObjectId(8, 2));
}

TEST(BacnetExceptions, CarryTheirNamesAndTheErrorOfTheReply) {
    const BacnetSerializationException error(ERROR_CLASS_PROPERTY, ERROR_CODE_INVALID_ARRAY_INDEX);
    EXPECT_EQ(error.m_errorClass, 2U);
    EXPECT_EQ(error.m_errorCode, 42U);
    EXPECT_EQ(InternationalString(error.getExceptionName()), u"BacnetSerializationException");
    const BacnetEncodingException& asEncoding = error;
    EXPECT_EQ(InternationalString(asEncoding.getExceptionName()), u"BacnetSerializationException");
    EXPECT_EQ(InternationalString(BacnetEncodingException().getExceptionName()), u"BacnetEncodingException");
    EXPECT_EQ(ERROR_CODE_PROPERTY_IS_NOT_AN_ARRAY, 50U);
}

}  // namespace
