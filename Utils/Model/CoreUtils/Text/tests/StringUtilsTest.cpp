#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/Text/StringUtils.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <map>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

TEST(StringUtilsTest, ParseWithOneDelimiterKeepsEmptyElements) {
    EXPECT_THAT(parse(u"a,,b", u','), ElementsAre(u"a", u"", u"b"));
    EXPECT_THAT(parse(u"a,", u','), ElementsAre(u"a", u""));
    EXPECT_THAT(parse(u",", u','), ElementsAre(u"", u""));
    EXPECT_THAT(parse(u"abc", u','), ElementsAre(u"abc"));
    EXPECT_THAT(parse(u"", u','), IsEmpty());
    EXPECT_THAT(parse(nullptr, u','), IsEmpty());
}

TEST(StringUtilsTest, ParseWithADelimiterSet) {
    EXPECT_THAT(parse(u"a;b,c", u";,"), ElementsAre(u"a", u"b", u"c"));
    EXPECT_THAT(parse(u"a;,b", u";,"), ElementsAre(u"a", u"", u"b"));
    EXPECT_THAT(parse(u"a;;b", u";,"), ElementsAre(u"a", u"", u"b"));
    EXPECT_THAT(parse(u"abc", u""), ElementsAre(u"abc"));
    EXPECT_THAT(parse(u"a,b", static_cast<const char16_t*>(nullptr)), ElementsAre(u"a,b"));
    EXPECT_THAT(parse(u"a,b", u","), ElementsAre(u"a", u"b"));
    EXPECT_THAT(parse(u"", u";,"), IsEmpty());
}

TEST(StringUtilsTest, ReplaceAllAndOccurrenceCounts) {
    EXPECT_EQ(u"a-b-c", replaceAll(InternationalString(u"a b c"), u' ', u'-'));
    EXPECT_EQ(u"abc", replaceAll(InternationalString(u"abc"), u'b', u'b'));
    EXPECT_EQ(3, getOccurrenceCount(u"aaaa", u"aa"));
    EXPECT_EQ(2, getOccurrenceCount(u"aaa", u"aa"));
    EXPECT_EQ(3, getOccurrenceCount(u"abc", u""));
    EXPECT_EQ(0, getOccurrenceCount(u"", u"a"));
    EXPECT_EQ(0, getOccurrenceCount(nullptr, u"a"));
}

TEST(StringUtilsTest, ExtractIdReadsTheNumberAfterTheLastUnderscore) {
    const std::map<std::u16string, int> cases = {
        {u"Sensor_12", 12}, {u"a_b_7", 7},  {u"x_abc", 0},          {u"x_", -1},
        {u"x", -1},         {u"n_ -4x", -4}, {u"n_+9", 9},          {u"n_99999999999", 2147483647},
        {u"n_-99999999999", -2147483647 - 1},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(expected, extractIdFromString(text.c_str())) << InternationalString(text);
    }
    EXPECT_EQ(-1, extractIdFromString(nullptr));
}

TEST(StringUtilsTest, UrlDecodingTurnsPlusAndEscapesIntoUnits) {
    EXPECT_EQ(u"a b c%2", decodeURLEncodedString(u"a+b%20c%2"));
    EXPECT_EQ(u"%41", decodeURLEncodedString(u"%2541"));
    EXPECT_EQ(u"AB", decodeURLEncodedString(u"%41%42"));
    EXPECT_EQ(u"ab", decodeURLEncodedString(u"ab%00cd"));
    EXPECT_EQ(u"+", decodeURLEncodedString(u"%2B"));
    EXPECT_EQ(std::u16string({0xC3, 0xA9}), decodeURLEncodedString(u"%C3%a9"));
    EXPECT_EQ(u"%zz%", decodeURLEncodedString(u"%zz%"));

    ScopedLogCapture asserts(getAssertionLogger());
    EXPECT_EQ(u"", decodeURLEncodedString(nullptr));
    ASSERT_EQ(1u, asserts.getLines().size());
    EXPECT_EQ(u"decodeURLEncodedString", asserts.getLines()[0].function);
    EXPECT_EQ(u"Assertion Failed [pURLEncodedString != NULL]", asserts.getLines()[0].message);
}

TEST(StringUtilsTest, HexTextBothWaysWithAnOddLastCharacterIgnored) {
    EXPECT_EQ("01AB", convertAsciiToHex(std::string("\x01\xAB", 2)));
    EXPECT_EQ("", convertAsciiToHex(""));
    EXPECT_EQ(std::string("\x01\xAB", 2), convertHexToAscii("01ab"));
    EXPECT_EQ(std::string("\x01", 1), convertHexToAscii("01A"));
    EXPECT_EQ("", convertHexToAscii("F"));
    EXPECT_EQ(std::string("\x00\xFF", 2), convertHexToAscii("00Ff"));
}

TEST(StringUtilsTest, BoundedCopiesNeverOverrunTheirBuffers) {
    char16_t buffer[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_TRUE(unicodeToInternationalChar(u"abc", buffer, 4));
    EXPECT_EQ(u"abc", std::u16string(buffer));

    ScopedLogCapture asserts(getAssertionLogger());
    EXPECT_FALSE(unicodeToInternationalChar(u"abcd", buffer, 4));
    EXPECT_EQ(u"abc", std::u16string(buffer));
    EXPECT_EQ(1u, asserts.getLines().size());

    EXPECT_TRUE(internationalCharToUnicode(u"abcdef", buffer, 4));
    EXPECT_EQ(u"abc", std::u16string(buffer));
    // The cut never leaves the first half of a surrogate pair.
    EXPECT_TRUE(internationalCharToUnicode(u"ab\U0001F600", buffer, 4));
    EXPECT_EQ(u"ab", std::u16string(buffer));
    EXPECT_TRUE(internationalCharToUnicode(nullptr, buffer, 4));
    EXPECT_EQ(u"", std::u16string(buffer));
    EXPECT_FALSE(internationalCharToUnicode(u"a", buffer, 0));
    EXPECT_EQ(1u, asserts.getLines().size());
}

TEST(StringUtilsTest, LastErrorMessageFromTheSystemOrStringNumber33654) {
    ScopedStringTable english(makeEnglishCoreStringTable());
    errno = 0;
    EXPECT_EQ(u"No such file or directory", getLastErrorMsg(ENOENT));
    EXPECT_EQ(ENOENT, errno);
    EXPECT_EQ(u"No such file or directory", getLastErrorMsg());
    EXPECT_EQ(ENOENT, errno);
    EXPECT_EQ(u"Error code 999999 returned.", getLastErrorMsg(999999));
    EXPECT_EQ(999999, errno);
}

TEST(StringUtilsTest, ComparitorOrdersByUnitValues) {
    const InternationalStringComparitor less;
    EXPECT_TRUE(less(u"ab", u"abc"));
    EXPECT_FALSE(less(u"abc", u"ab"));
    EXPECT_TRUE(less(u"B", u"a"));
    EXPECT_TRUE(less(u"z", u"\u00E9"));
    EXPECT_FALSE(less(u"a", u"a"));
    EXPECT_TRUE(less(nullptr, u"a"));
}

}  // namespace
