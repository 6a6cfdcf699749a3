#include "Utils/Model/VParam/InternationalString.h"

#include "AssertionCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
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
