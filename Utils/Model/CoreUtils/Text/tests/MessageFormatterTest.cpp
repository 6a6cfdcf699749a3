#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/Text/InternationalMsg.h"
#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using ::testing::HasSubstr;

namespace {

template <class... Args>
InternationalString printfOf(std::u16string_view format, const Args&... args) {
    const auto packed = makeFormatArgs(args...);
    InternationalString out;
    InternationalString problem;
    EXPECT_TRUE(formatPrintf(format, packed, out, &problem)) << InternationalString(format) << ": " << problem;
    return out;
}

template <class... Args>
InternationalString insertsOf(std::u16string_view format, const Args&... args) {
    const auto packed = makeFormatArgs(args...);
    InternationalString out;
    InternationalString problem;
    EXPECT_TRUE(formatInserts(format, packed, out, &problem)) << InternationalString(format) << ": " << problem;
    return out;
}

template <class... Args>
bool printfFails(std::u16string_view format, const Args&... args) {
    const auto packed = makeFormatArgs(args...);
    InternationalString out = u"left over";
    InternationalString problem;
    const bool ok = formatPrintf(format, packed, out, &problem);
    return !ok && out.empty() && !problem.empty();
}

template <class... Args>
bool insertsFail(std::u16string_view format, const Args&... args) {
    const auto packed = makeFormatArgs(args...);
    InternationalString out = u"left over";
    InternationalString problem;
    const bool ok = formatInserts(format, packed, out, &problem);
    return !ok && out.empty() && !problem.empty();
}

TEST(MessageFormatterTest, PrintfIntegersFollowCFlagsWidthsPrecisionsAndLengths) {
    EXPECT_EQ(u"42", printfOf(u"%d", 42));
    EXPECT_EQ(u"  -42", printfOf(u"%5d", -42));
    EXPECT_EQ(u"7    |", printfOf(u"%-5d|", 7));
    EXPECT_EQ(u"-0042", printfOf(u"%05d", -42));
    EXPECT_EQ(u"+5 |  5", printfOf(u"%+d | % d", 5, 5));
    EXPECT_EQ(u"007", printfOf(u"%.3d", 7));
    EXPECT_EQ(u"ff 00000ABC 0xff 10", printfOf(u"%x %08X %#x %o", 255, 0xABC, 255, 8));
    // Negative values under unsigned conversions wrap as C wraps an int (or a 64-bit value).
    EXPECT_EQ(u"ffffffff 4294967295", printfOf(u"%x %u", -1, -1));
    EXPECT_EQ(u"ffffffffffffffff", printfOf(u"%llx", std::int64_t{-1}));
    EXPECT_EQ(u"4464 -1", printfOf(u"%hd %hhd", 70000, 255));
    EXPECT_EQ(u"5 5 5", printfOf(u"%ld %I64d %lu", 5, std::int64_t{5}, 5u));
    EXPECT_EQ(u"18446744073709551615", printfOf(u"%llu", UINT64_MAX));
    EXPECT_EQ(u"   42|1  |", printfOf(u"%*d|%-*d|", 5, 42, 3, 1));
}

TEST(MessageFormatterTest, PrintfTextsCharactersNumbersAndPointers) {
    EXPECT_EQ(u"abc narrow é", printfOf(u"%s %S %s", u"abc", "narrow", std::string("\xC3\xA9")));
    EXPECT_EQ(u"ab|   ab|ab   |", printfOf(u"%.2s|%5s|%-5s|", InternationalString(u"abc"), u"ab", u"ab"));
    EXPECT_EQ(u"(null)", printfOf(u"%s", static_cast<const char16_t*>(nullptr)));
    EXPECT_EQ(u"ab", printfOf(u"%.*s", 2, u"abcd"));
    // A precision never keeps half of a surrogate pair.
    EXPECT_EQ(u"a", printfOf(u"%.2s", u"a\U0001F600"));
    EXPECT_EQ(u"A A \u00E9", printfOf(u"%c %c %c", u'A', 65, u'\u00E9'));
    EXPECT_EQ(u"3.14 2.000000 1.500000e+00   1.5", printfOf(u"%.2f %f %e %5.1f", 3.14159, 2, 1.5, 1.5));
    EXPECT_EQ(u"100% done", printfOf(u"%d%% done", 100));
    EXPECT_EQ(u"00000000000000FF", printfOf(u"%p", reinterpret_cast<const void*>(std::uintptr_t{0xFF})));
    EXPECT_EQ(u"no values", printfOf(u"no values"));
}

TEST(MessageFormatterTest, PrintfRefusesMismatchesAndUnreadableFormats) {
    EXPECT_TRUE(printfFails(u"%d", u"text"));
    EXPECT_TRUE(printfFails(u"%s", 5));
    EXPECT_TRUE(printfFails(u"%d and %d", 1));
    EXPECT_TRUE(printfFails(u"%d", 1.5));
    EXPECT_TRUE(printfFails(u"%n", 1));
    EXPECT_TRUE(printfFails(u"%q", 1));
    EXPECT_TRUE(printfFails(u"50%", 1));
    EXPECT_TRUE(printfFails(u"%5000d", 1));
    EXPECT_TRUE(printfFails(u"%*d", 100000, 1));
    EXPECT_TRUE(printfFails(u"%c", u"text"));
}

TEST(MessageFormatterTest, InsertsTakeValuesByNumberWithOptionalConversions) {
    EXPECT_EQ(u"a and 2", insertsOf(u"%1!s! and %2!d!", u"a", 2));
    EXPECT_EQ(u"b a", insertsOf(u"%2 %1", u"a", u"b"));
    EXPECT_EQ(u"    3|000000FF", insertsOf(u"%1!5d!|%2!08X!", 3, 255));
    EXPECT_EQ(u"a\nb 100% . ! \t", insertsOf(u"a%nb 100%% %. %! %t"));
    EXPECT_EQ(u"stop", insertsOf(u"stop%0after"));
    EXPECT_EQ(u"in 3 days", insertsOf(u"in %1!d! days", 3));
    EXPECT_EQ(u"L", insertsOf(u"%12", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, u"L"));
    EXPECT_EQ(u"Unable to copy file a to b.\n\nsys",
              insertsOf(u"Unable to copy file %1!s! to %2!s!.\n\n%3!s!", u"a", u"b", InternationalString(u"sys")));
}

TEST(MessageFormatterTest, InsertsRefuseMissingValuesAndMismatches) {
    EXPECT_TRUE(insertsFail(u"%3", u"a", u"b"));
    EXPECT_TRUE(insertsFail(u"%1!s", u"a"));
    EXPECT_TRUE(insertsFail(u"%1!d!", u"a"));
    EXPECT_TRUE(insertsFail(u"%1!*d!", 3, 4));
    EXPECT_TRUE(insertsFail(u"%1!ss!", u"a"));
}

TEST(MessageFormatterTest, FormatStringReportsAMismatchAndGivesTheEmptyText) {
    ScopedLogCapture asserts(getAssertionLogger());
    EXPECT_EQ(u"\t3. ", formatString(u"\t%d. ", 3));
    EXPECT_EQ(u"", formatString(u"%d", u"x"));
    ASSERT_EQ(1u, asserts.getLines().size());
    EXPECT_EQ(u"formatString", asserts.getLines()[0].function);
}

TEST(InternationalMsgTest, BuildsFromFormatsOrStringNumbers) {
    ScopedStringTable english(makeEnglishCoreStringTable());
    const InternationalMsg fromNumber(33638, u"/tmp/x", u"Denied");
    EXPECT_EQ(u"Unable to create directory /tmp/x.\n\nDenied", fromNumber.getString());
    const InternationalString& asText = fromNumber;
    EXPECT_EQ(fromNumber.getString(), asText);
    const char16_t* asPointer = fromNumber;
    EXPECT_EQ(fromNumber.getString(), asPointer);

    const InternationalMsg copy = fromNumber;
    EXPECT_EQ(fromNumber.getString(), copy.getString());
    EXPECT_EQ(u"Not yet implemented", InternationalMsg(203).getString());
    EXPECT_EQ(u"[Not yet implemented]", formatString(u"[%s]", InternationalMsg(203)));
}

TEST(InternationalMsgTest, NullFormatsMismatchesAndEmptyTextsGiveEmptyMessages) {
    auto table = std::make_shared<MapStringTable>();
    table->setString(7000, u"");
    ScopedStringTable scoped(table);
    ScopedLogCapture asserts(getAssertionLogger());

    EXPECT_EQ(u"", InternationalMsg(static_cast<const char16_t*>(nullptr)).getString());
    EXPECT_EQ(u"", InternationalMsg(7000, u"unused").getString());
    EXPECT_EQ(u"", InternationalMsg(u"%1!d!", u"text").getString());
    const auto lines = asserts.getLines();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(u"InternationalMsg::InternationalMsg", lines[0].function);
    EXPECT_EQ(u"Assertion Failed [pszFormat != NULL]", lines[0].message);
    EXPECT_EQ(u"InternationalMsg::loadVArgs", lines[1].function);
    EXPECT_THAT(lines[1].message.toUtf8(), HasSubstr("%d given a text"));
}

TEST(StringTableTest, NewestTableWinsAndMissingNumbersGiveTheEmptyText) {
    EXPECT_EQ(u"", loadStringFromResourceId(203));
    ScopedStringTable english(makeEnglishCoreStringTable());
    EXPECT_EQ(u"Not yet implemented", loadStringFromResourceId(203));
    EXPECT_EQ(u"", loadStringFromResourceId(99999));
    EXPECT_EQ(u"", loadStringFromResourceId(-1));
    {
        ScopedStringTable french(std::make_shared<MapStringTable>(std::initializer_list<MapStringTable::Entry>{{203, u"Pas encore"}}));
        EXPECT_EQ(u"Pas encore", loadStringFromResourceId(203));
        EXPECT_EQ(u"Hour", loadStringFromResourceId(159));
    }
    EXPECT_EQ(u"Not yet implemented", loadStringFromResourceId(203));
    EXPECT_FALSE(findStringResource(99999).has_value());
}

// Texts the command descriptors and the out-of-range parameter report load by number.
TEST(StringTableTest, EnglishCoreTableHoldsTheCommandAndParameterReportTexts) {
    ScopedStringTable english(makeEnglishCoreStringTable());
    const struct {
        std::int32_t id;
        const char16_t* text;
    } cases[] = {
        {242, u" - level %d "},
        {483, u"Disable"},
        {584, u"Set system date and time"},
        {1020, u"Enable"},
        {1031, u"The following parameters (for device %s) are out of range and will now be set to valid values.\n"},
        {1067, u"Cancelling the changes will leave the device unchanged but will drop the connection.\n"},
        {1068, u"Cancelling the changes will leave the device in an invalid state. You must correct these invalid "
               u"parameters as soon as possible.\n"},
        {1069, u"The property pages will first be displayed.\n If you accept the changes then the corrected values will "
               u"be sent to the device.\n"},
        {1100, u"The following parameters (for device %s) are out of range. Please use ORV to correct them:\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(InternationalString(c.text), loadStringFromResourceId(c.id));
    }
}

}  // namespace
