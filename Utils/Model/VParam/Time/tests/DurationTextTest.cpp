#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Base/FixedLocaleSource.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/VParam/Time/DurationText.h"

namespace {

using DurationText::Pieces;

class DurationTextTest : public ::testing::Test {
protected:
    ScopedLocaleSource m_locale{std::make_shared<FixedLocaleSource>()};
    ScopedStringTable m_texts{makeEnglishCoreStringTable()};
};

TEST_F(DurationTextTest, WritesFieldsOfTheMask) {
    const struct {
        std::int64_t seconds;
        std::uint32_t mask;
        const char16_t* expected;
    } cases[] = {
        {3725, 7, u"1:02:05"},  {90000, 7, u"1 day(s) 1:00:00"}, {86400, 7, u"24:00:00"}, {-61, 7, u"-0:01:01"},
        {3725, 6, u"62:05"},    {3725, 2, u"62"},                {3725, 4, u"3725"},      {5, 4, u"05"},
        {3725, 3, u"1:02"},     {0, 7, u"0:00:00"},
        {std::numeric_limits<std::int64_t>::min(), 4, u"-9223372036854775808"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(DurationText::durationStringFromSeconds(testCase.seconds, testCase.mask), testCase.expected)
            << testCase.seconds << " mask " << testCase.mask;
    }
}

TEST_F(DurationTextTest, RoundsToTheNearestStep) {
    EXPECT_EQ(DurationText::calculateRoundedTime(44, 30), 30);
    EXPECT_EQ(DurationText::calculateRoundedTime(45, 30), 60);
    EXPECT_EQ(DurationText::calculateRoundedTime(-45, 30), -60);
    EXPECT_EQ(DurationText::calculateRoundedTime(60, 30), 60);
    EXPECT_EQ(DurationText::calculateRoundedTime(7, 0), 7);
    EXPECT_EQ(DurationText::calculateRoundedTime(std::numeric_limits<std::int32_t>::max(), 60),
              std::numeric_limits<std::int32_t>::max() - std::numeric_limits<std::int32_t>::max() % 60);
}

TEST_F(DurationTextTest, CutsTextIntoPieces) {
    EXPECT_EQ(DurationText::splitAtDelimiters(u"1::2", u":"), (Pieces{u"1", u"", u"2"}));
    EXPECT_EQ(DurationText::splitAtDelimiters(u"", u":"), (Pieces{u""}));
    EXPECT_EQ(DurationText::parseOnDigits(u"1h 30m", false), (Pieces{u"1", u"h", u"30", u"m"}));
    EXPECT_EQ(DurationText::parseOnDigits(u" 5 ", false), (Pieces{u"5"}));
    EXPECT_EQ(DurationText::parseOnDigits(u"-5x", true), (Pieces{u"-5", u"x"}));
    EXPECT_EQ(DurationText::fragmentString(u"12345", 2), (Pieces{u"1", u"23", u"45"}));
    EXPECT_EQ(DurationText::fragmentString(u"1230", 2), (Pieces{u"12", u"30"}));

    std::int64_t value = 0;
    EXPECT_TRUE(DurationText::readLeadingNumber(u" 42abc", value));
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(DurationText::readLeadingNumber(u"99999999999999999999999", value));
    EXPECT_EQ(value, std::int64_t{1} << 40);
    EXPECT_FALSE(DurationText::readLeadingNumber(u"h", value));
}

}  // namespace
