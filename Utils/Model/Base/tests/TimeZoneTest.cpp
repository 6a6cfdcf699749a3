#include <gtest/gtest.h>

#include <memory>

#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/Base/TimeZoneProvider.h"
#include "Utils/Model/Base/WallClock.h"
#include "Utils/Model/Base/CivilCalendar.h"
#include "Utils/Model/Base/TimeType.h"

namespace {

std::int64_t utc(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    return CivilCalendar::daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

bool sameRule(const TimeZoneRule& rule, const TimeZoneRule& expected) {
    return rule.month == expected.month && rule.dayOfWeek == expected.dayOfWeek && rule.week == expected.week &&
           rule.hour == expected.hour && rule.minute == expected.minute && rule.second == expected.second;
}

TEST(TimeZoneProviderTest, ParsesPosixRules) {
    const auto london = FixedTimeZoneProvider::parsePosixRule("GMT0BST,M3.5.0/1,M10.5.0");
    ASSERT_TRUE(london);
    EXPECT_EQ(london->bias, 0);
    EXPECT_EQ(london->daylightBias, -60);
    EXPECT_TRUE(sameRule(london->daylightDate, TimeZoneRule{3, 0, 5, 1, 0, 0}));
    EXPECT_TRUE(sameRule(london->standardDate, TimeZoneRule{10, 0, 5, 2, 0, 0}));

    const auto newYork = FixedTimeZoneProvider::parsePosixRule("EST5EDT");
    ASSERT_TRUE(newYork);
    EXPECT_EQ(newYork->bias, 300);
    EXPECT_TRUE(sameRule(newYork->daylightDate, TimeZoneRule{3, 0, 2, 2, 0, 0}));

    const auto moscow = FixedTimeZoneProvider::parsePosixRule("<+03>-3");
    ASSERT_TRUE(moscow);
    EXPECT_EQ(moscow->bias, -180);
    EXPECT_FALSE(moscow->hasDaylightRule());

    const auto dayOfYear = FixedTimeZoneProvider::parsePosixRule("XXX3YYY,J60,J300");
    ASSERT_TRUE(dayOfYear);
    EXPECT_FALSE(dayOfYear->hasDaylightRule());

    for (const char* bad : {"", "X", "GMT", "GMT0BST,M13.1.0,M10.5.0", "GMT0BST,M3.5.0", "<+0", "GMT0BST,M3.5.0,M10.5.0x"}) {
        EXPECT_FALSE(FixedTimeZoneProvider::parsePosixRule(bad)) << bad;
    }
}

TEST(TimeZoneProviderTest, ReadsZonesFromTzdataAndRefusesPathsOutsideIt) {
    const auto london = FixedTimeZoneProvider::fromZoneName("Europe/London");
    ASSERT_TRUE(london);
    EXPECT_EQ(london->getTimeZoneInformation().daylightBias, -60);
    for (const char* bad : {"../../etc/passwd", "/etc/localtime", "Europe/../../etc", "No/Such_Zone", ""}) {
        EXPECT_FALSE(FixedTimeZoneProvider::fromZoneName(bad)) << bad;
    }
}

TEST(TimeZoneRulesTest, FindsDaylightSavingAroundTheTransitions) {
    const TimeZoneInformation london = *FixedTimeZoneProvider::parsePosixRule("GMT0BST,M3.5.0/1,M10.5.0");
    EXPECT_FALSE(TimeZoneRules::isDaylightTime(london, utc(2023, 3, 26, 0, 59, 59)));
    EXPECT_TRUE(TimeZoneRules::isDaylightTime(london, utc(2023, 3, 26, 1)));
    EXPECT_TRUE(TimeZoneRules::isDaylightTime(london, utc(2023, 10, 29, 0, 59, 59)));
    EXPECT_FALSE(TimeZoneRules::isDaylightTime(london, utc(2023, 10, 29, 1)));
    EXPECT_EQ(TimeZoneRules::localWallSeconds(london, utc(2023, 7, 1, 12)), utc(2023, 7, 1, 13));

    const TimeZoneInformation sydney = *FixedTimeZoneProvider::parsePosixRule("AEST-10AEDT,M10.1.0,M4.1.0/3");
    EXPECT_TRUE(TimeZoneRules::isDaylightTime(sydney, utc(2024, 1, 15, 0)));
    EXPECT_FALSE(TimeZoneRules::isDaylightTime(sydney, utc(2024, 7, 15, 0)));
}

class DaylightRuleTest : public ::testing::Test {
protected:
    ScopedTimeZoneProvider m_zone{FixedTimeZoneProvider::fromPosixRule("GMT0BST,M3.5.0/1,M10.5.0")};

    static void expectNextTransitions(std::int64_t now, std::int64_t daylightStart, std::int64_t standardStart) {
        const ScopedWallClock clock(now);
        TimeType daylight;
        TimeType standard;
        int bias = 0;
        ASSERT_TRUE(LocaleInfo::getTimeZoneInfo(daylight, standard, bias));
        EXPECT_EQ(daylight.getSeconds(), daylightStart);
        EXPECT_EQ(standard.getSeconds(), standardStart);
        EXPECT_EQ(bias, -60);
    }
};

TEST_F(DaylightRuleTest, GivesTheNextOccurrenceOfEachTransition) {
    // Mid-summer: daylight saving started this year, so its next start is next year.
    expectNextTransitions(utc(2023, 6, 15, 12), utc(2024, 3, 31, 1), utc(2023, 10, 29, 2));
    // On the day of the transition it is still this year's.
    expectNextTransitions(utc(2023, 3, 26, 10), utc(2023, 3, 26, 1), utc(2023, 10, 29, 2));
    // Later in the same month it moves to next year.
    expectNextTransitions(utc(2023, 3, 27, 10), utc(2024, 3, 31, 1), utc(2023, 10, 29, 2));
}

TEST(DaylightRuleWithoutRuleTest, AZoneWithoutDaylightSavingGivesFalse) {
    const ScopedTimeZoneProvider zone(FixedTimeZoneProvider::fromPosixRule("UTC0"));
    TimeType daylight;
    TimeType standard;
    int bias = 7;
    EXPECT_FALSE(LocaleInfo::getTimeZoneInfo(daylight, standard, bias));
    EXPECT_TRUE(daylight.isEmpty());
    EXPECT_EQ(bias, 7);
}

}  // namespace
