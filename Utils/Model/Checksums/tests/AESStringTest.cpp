#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "Utils/Model/Checksums/AESCalculator.h"
#include "Utils/Model/Checksums/AESString.h"
#include "Utils/Model/VParam/FormatException.h"

namespace {

using Bytes = std::vector<unsigned char>;

const Key128Bit kKey(std::string("0123456789abcdef"));

TEST(AESStringHex, UpperCaseDigitsAndBackAgain) {
    EXPECT_EQ(AESString::toBase16Enc({0x00, 0xAB, 0x0F}), u"00AB0F");
    EXPECT_EQ(AESString::toBase16Enc({}), u"");
    struct Case {
        const char16_t* text;
        Bytes bytes;
    };
    const Case cases[] = {
        {u"00AB0F", {0x00, 0xAB, 0x0F}},
        {u"ABC", {0xAB}},           // a single trailing digit is ignored
        {u"01ab", {0x01, 0xAB}},    // lower-case digits are digits
        {u" 01\tAB ", {0x01, 0xAB}},  // blanks between characters are skipped
        {u"", {}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text == nullptr ? std::string("null text") : "input \"" + toUtf8(c.text) + '"');
        Bytes out{0x55};
        AESString::fromBase16Enc(c.text, out);
        EXPECT_EQ(out, c.bytes);
    }
}

TEST(AESStringHex, OtherCharactersAreRefused) {
    for (const char16_t* text : {u"01G0", u"0x01", u"01-2", u"é1"}) {
        SCOPED_TRACE("input \"" + toUtf8(text) + '"');
        Bytes out{0x55};
        EXPECT_THROW(AESString::fromBase16Enc(text, out), FormatException);
        EXPECT_TRUE(out.empty());
    }
}

TEST(AESString, BlockCountFollowsLengthAndTextRoundTrips) {
    const InternationalString seven = AESString::encrypt(kKey, u"abcdefg");
    EXPECT_EQ(seven.size(), 32U);
    EXPECT_EQ(AESString::decrypt(kKey, seven.c_str()), u"abcdefg");
    const InternationalString eight = AESString::encrypt(kKey, u"abcdefgh");
    EXPECT_EQ(eight.size(), 64U);
    EXPECT_EQ(AESString::decrypt(kKey, eight.c_str()), u"abcdefgh");
    const InternationalString empty = AESString::encrypt(kKey, u"");
    EXPECT_EQ(empty.size(), 32U);
    EXPECT_EQ(AESString::decrypt(kKey, empty.c_str()), u"");
    const InternationalString wide = AESString::encrypt(kKey, u"Grüße \U0001F600");
    EXPECT_EQ(AESString::decrypt(kKey, wide.c_str()), u"Grüße \U0001F600");
}

TEST(AESString, PlainLayoutIsCountUnitsThenRepeatedTextBytes) {
    Bytes encrypted;
    AESString::fromBase16Enc(AESString::encrypt(kKey, u"abcdefg").c_str(), encrypted);
    const Bytes plain = AESCalculator::decryptAll(kKey, encrypted);
    ASSERT_EQ(plain.size(), 16U);
    EXPECT_EQ(plain[0], 7);
    EXPECT_EQ(plain[1], 'a');
    EXPECT_EQ(plain[2], 0);
    EXPECT_EQ(plain[15], 'a');  // the filler starts with the text's first byte
}

TEST(AESString, LongestTextKeptWholeLongerRefused) {
    const InternationalString longest(255, u'x');
    EXPECT_EQ(AESString::decrypt(kKey, AESString::encrypt(kKey, longest.c_str()).c_str()), longest);
    const InternationalString tooLong(256, u'x');
    EXPECT_THROW(AESString::encrypt(kKey, tooLong.c_str()), std::length_error);
}

TEST(AESString, DamagedCipherTextGivesEmptyText) {
    const InternationalString good = AESString::encrypt(kKey, u"secret");
    EXPECT_EQ(AESString::decrypt(kKey, good.substr(0, 30).c_str()), u"");  // 15 bytes
    // Under another key the count byte is noise; it never reads past the blocks.
    const InternationalString other = AESString::decrypt(Key128Bit(), good.c_str());
    EXPECT_LE(other.size(), 7U);
}

}  // namespace
