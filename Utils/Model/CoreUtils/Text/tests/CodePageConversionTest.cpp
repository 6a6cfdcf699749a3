#include "Utils/Model/CoreUtils/Text/CodePageConversion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Code pages are process-wide: every test puts them back.
class CodePageConversionTest : public ::testing::Test {
protected:
    void TearDown() override {
        setCurrentCodePage(1252);
        setSystemAnsiCodePage(1252);
    }
};

TEST_F(CodePageConversionTest, Latin1WideningIgnoresTheCodePage) {
    setCurrentCodePage(932);
    EXPECT_EQ(std::u16string({0x41, 0xE9}), asciiStrToIntl("\x41\xE9"));
    InternationalString out = u"old";
    asciiStrToIntl(nullptr, out);
    EXPECT_EQ(u"", out);
}

TEST_F(CodePageConversionTest, NarrowingUsesTheCurrentCodePageAndItsDefaultCharacter) {
    EXPECT_EQ(1252, getCurrentCodePage());
    EXPECT_EQ("\xE9\x80", intlStrToAscii(u"\u00E9\u20AC"));
    EXPECT_EQ("a?b", intlStrToAscii(u"a\u4E2Db"));
    EXPECT_EQ("a?b", getAsciiString(u"a\U0001F600b"));  // a pair is one character
    EXPECT_EQ("a?b", getAsciiString(u"a\xD800" u"b"));   // a lone surrogate has no mapping
    EXPECT_EQ("", intlStrToAscii(nullptr));

    setCurrentCodePage(932);
    std::string out;
    intlStrToAscii(u"\u4E2D", out);
    EXPECT_EQ("\x92\x86", out);
}

TEST_F(CodePageConversionTest, MultiByteDecodesOnlyWhenTheSystemCodePageHasLeadBytes) {
    setCurrentCodePage(932);
    EXPECT_EQ(std::u16string({0x92, 0x86}), multiByteToIntl("\x92\x86"));  // system code page 1252
    setSystemAnsiCodePage(932);
    EXPECT_EQ(u"\u4E2D", multiByteToIntl("\x92\x86"));
    EXPECT_EQ(u"x\uFFFD", multiByteToIntl("x\x92"));  // a lead byte without its second byte
    EXPECT_TRUE(isLeadByteOf(936, 0x81));
    EXPECT_FALSE(isLeadByteOf(1252, 0x81));
}

TEST_F(CodePageConversionTest, Utf8BothWays) {
    EXPECT_EQ("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", getUTF8FromUnicodeString(u"a\u00E9\u20AC\U0001F600"));
    EXPECT_EQ("\xEF\xBF\xBD", getUTF8FromUnicodeString(u"\xDC00"));
    EXPECT_EQ("ab", getUTF8FromUnicodeString(InternationalString(std::u16string(u"ab\0cd", 5))));
    EXPECT_EQ("", getUTF8FromUnicodeString(static_cast<const char16_t*>(nullptr)));
    EXPECT_EQ(u"a\u00E9\U0001F600", getUnicodeFromUTF8String("a\xC3\xA9\xF0\x9F\x98\x80"));
    EXPECT_EQ(u"a\uFFFD", getUnicodeFromUTF8String("a\xC3"));
    EXPECT_EQ(u"", getUnicodeFromUTF8String(nullptr));
}

TEST_F(CodePageConversionTest, AsciiTestsCountUnitsBelow256) {
    EXPECT_TRUE(isAsciiStr(InternationalString(u"\u00E9")));
    EXPECT_FALSE(isAsciiStr(InternationalString(u"\u20AC")));
    EXPECT_TRUE(isAsciiStr(static_cast<const char16_t*>(nullptr)));
    EXPECT_FALSE(isAsciiStr(u"a\u20AC"));
    EXPECT_EQ(2, getAsciiStrLen(InternationalString(u"ab\u20ACc")));
    EXPECT_EQ(3, getAsciiStrLen(InternationalString(u"abc")));
}

}  // namespace
