#include "Utils/Model/Base/InternationalString.h"

#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>
#include <stdexcept>

TEST(InternationalString, NullPointerGivesEmptyString) {
    const char16_t* none = nullptr;
    AssertionCapture asserts;
    EXPECT_TRUE(InternationalString(none).empty());
    EXPECT_EQ(asserts.count(), 0u);  // the plain form takes null silently
    EXPECT_TRUE(InternationalString(none, 5).empty());
    EXPECT_THAT(asserts.reports(),
                ::testing::ElementsAre("InternationalString::InternationalString|Assertion Failed [ptrValue != 0]"));

    asserts.clear();
    InternationalString abc(u"abc");
    abc = none;
    EXPECT_TRUE(abc.empty());
    EXPECT_THAT(asserts.reports(),
                ::testing::ElementsAre("InternationalString::operator =|Assertion Failed [ptrValue != 0]"));
}

TEST(InternationalString, WritesToWideStreamsAsCodePoints) {
    std::wostringstream out;
    out << InternationalString(u"a\u00e9\U0001F600");
    EXPECT_EQ(out.str(), L"a\u00e9\U0001F600");
}

TEST(InternationalString, ComparesByCodeUnit) {
    EXPECT_NE(InternationalString(u"Abc"), InternationalString(u"abc"));
    EXPECT_LT(InternationalString(u"A"), InternationalString(u"a"));
    std::map<InternationalString, int> byName{{u"b", 2}, {u"a", 1}, {u"B", 0}};
    EXPECT_EQ(byName.begin()->first, u"B");
}

TEST(InternationalString, StandardOperations) {
    InternationalString text(u"abcabc");
    EXPECT_EQ(text.rfind(u'z'), InternationalString::npos);
    EXPECT_EQ(text.rfind(u'b'), 4u);
    EXPECT_EQ(text.substr(1, 2), u"bc");
    EXPECT_THROW((void)text.at(6), std::out_of_range);
    EXPECT_EQ(text + u"!" + InternationalString(u"?"), u"abcabc!?");
    InternationalString moved(std::move(text));
    EXPECT_EQ(moved.size(), 6u);
    EXPECT_TRUE(text.empty());  // NOLINT(bugprone-use-after-move): a move leaves the source empty
}

TEST(InternationalString, Utf8RoundTripKeepsSurrogatePairs) {
    const InternationalString text(u"\u00e9\u4e2d\U0001F600x");
    EXPECT_EQ(text.size(), 5u);
    EXPECT_EQ(text.toUtf8(), "\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80x");
    EXPECT_EQ(InternationalString::fromUtf8(text.toUtf8()), text);
    EXPECT_EQ(InternationalString::fromWide(text.toWide()), text);
}

TEST(InternationalString, IllFormedInputBecomesReplacementCharacter) {
    EXPECT_EQ(InternationalString::fromUtf8("a\xc3"), u"a\uFFFD");
    EXPECT_EQ(InternationalString::fromUtf8("\xc0\xaf"), u"\uFFFD\uFFFD");      // overlong
    EXPECT_EQ(InternationalString::fromUtf8("\xed\xa0\x80"), u"\uFFFD\uFFFD\uFFFD");  // surrogate
    const char16_t lone[] = {0xD800, u'a', 0};
    EXPECT_EQ(InternationalString(lone).toUtf8(), "\xef\xbf\xbd" "a");
}

TEST(InternationalString, AppendingConversionsKeepTheBufferAndItsContent) {
    struct Case {
        std::u16string utf16;
        std::string utf8;
    };
    const Case wellFormed[] = {
        {u"", ""},
        {u"plain ASCII", "plain ASCII"},
        {u"\u007f\u0080\u07ff\u0800\uffff", "\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf"},
        {u"\U00010000\U0010FFFF", "\xf0\x90\x80\x80\xf4\x8f\xbf\xbf"},
    };
    for (const Case& c : wellFormed) {
        SCOPED_TRACE("text " + testing::PrintToString(c.utf8));
        std::string bytes = "head:";
        bytes.reserve(64);
        const char* storage = bytes.data();
        appendUtf8(bytes, c.utf16);
        EXPECT_EQ(bytes, "head:" + c.utf8);
        EXPECT_EQ(bytes.data(), storage);  // grown in place: no allocation of its own

        std::u16string units = u"head:";
        units.reserve(64);
        const char16_t* unitStorage = units.data();
        appendUtf16FromUtf8(units, c.utf8);
        EXPECT_EQ(units, u"head:" + c.utf16);
        EXPECT_EQ(units.data(), unitStorage);
    }
}

TEST(InternationalString, AppendingConversionsReplaceWhatTheWholeOnesReplace) {
    const char16_t highAtEnd[] = {u'a', 0xD83D};
    const char16_t lowAlone[] = {0xDE00, u'b'};
    const char16_t swappedPair[] = {0xDE00, 0xD83D};
    const std::u16string_view illFormed16[] = {
        {highAtEnd, 2}, {lowAlone, 2}, {swappedPair, 2}, u"\U0001F600"};
    const char* const expected8[] = {"a\xef\xbf\xbd", "\xef\xbf\xbd" "b", "\xef\xbf\xbd\xef\xbf\xbd",
                                     "\xf0\x9f\x98\x80"};
    for (std::size_t k = 0; k < std::size(illFormed16); ++k) {
        std::string appended;
        appendUtf8(appended, illFormed16[k]);
        EXPECT_EQ(appended, expected8[k]) << k;
        EXPECT_EQ(toUtf8(illFormed16[k]), expected8[k]) << k;
    }

    const std::string_view illFormed8[] = {
        "\xf0\x9f\x98",          // a 4-byte sequence cut short
        "\xf4\x90\x80\x80",      // above U+10FFFF
        "\xf8\x88\x80\x80\x80",  // no such lead byte
        "\x80x",                 // a continuation byte alone
        "\xe2\x28\xa1",          // a lead byte followed by a non-continuation byte
    };
    const std::u16string_view expected16[] = {
        u"\uFFFD\uFFFD\uFFFD", u"\uFFFD\uFFFD\uFFFD\uFFFD", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD",
        u"\uFFFDx", u"\uFFFD(\uFFFD"};
    for (std::size_t k = 0; k < std::size(illFormed8); ++k) {
        std::u16string appended = u">";
        appendUtf16FromUtf8(appended, illFormed8[k]);
        EXPECT_EQ(appended.substr(1), expected16[k]) << k;
        EXPECT_EQ(InternationalString::fromUtf8(illFormed8[k]), expected16[k]) << k;
    }
}

// Whether the UTF-8 is measured first or written in one pass, any text mixing the boundary units,
// paired and lone surrogates must come back as itself, with each lone surrogate replaced.
TEST(InternationalString, EveryMixOfUnitsSurvivesTheRoundTrip) {
    const char16_t units[] = {u'a', 0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFF};
    std::mt19937 random(20261217);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(units) - 1);
    std::uniform_int_distribution<std::size_t> length(0, 12);
    for (int round = 0; round < 5000; ++round) {
        std::u16string text;
        for (std::size_t k = length(random); k > 0; --k) {
            text.push_back(units[pick(random)]);
        }
        std::u16string expected = text;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const bool high = expected[i] >= 0xD800 && expected[i] <= 0xDBFF;
            const bool low = expected[i] >= 0xDC00 && expected[i] <= 0xDFFF;
            if (high && i + 1 < expected.size() && expected[i + 1] >= 0xDC00 && expected[i + 1] <= 0xDFFF) {
                ++i;  // a pair stays as it is
            } else if (high || low) {
                expected[i] = 0xFFFD;
            }
        }
        // A fresh buffer is measured before it grows; a roomy one is written in one pass.
        std::string bytes;
        appendUtf8(bytes, text);
        std::string roomy;
        roomy.reserve(64);
        appendUtf8(roomy, text);
        EXPECT_EQ(roomy, bytes);
        std::u16string back;
        appendUtf16FromUtf8(back, bytes);
        ASSERT_EQ(back, expected) << "round " << round;
    }
}
