#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/Base/TimeZoneProvider.h"
#include "Utils/Model/Base/WallClock.h"
#include "Utils/Model/Base/CivilCalendar.h"
#include "Utils/Model/Base/DateOnlyType.h"
#include "Utils/Model/VParam/Time/TimeHolder.h"
#include "Utils/Model/Base/TimeType.h"

namespace {

std::int64_t wall(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return CivilCalendar::daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

TEST(TimeTypeTest, EmptinessIgnoresMillisecondsButNotTheShift) {
    EXPECT_TRUE(TimeType().isEmpty());
    const TimeType shifted(0, 60);
    EXPECT_FALSE(shifted.isEmpty());
    EXPECT_EQ(shifted.getUserPerceivedTime(), 3600);

    TimeType stamp(100, 60);
    stamp.setMilliSeconds(500);
    stamp.clear();
    EXPECT_TRUE(stamp.isEmpty());
    EXPECT_EQ(stamp.getMilliSeconds(), 500);
    EXPECT_EQ(stamp.getUserPerceivedTime(), 0);
}

TEST(TimeTypeTest, MillisecondsAreRangeChecked) {
    TimeType stamp(10);
    EXPECT_FALSE(stamp.setMilliSeconds(1000));
    EXPECT_FALSE(stamp.setMilliSeconds(-1));
    EXPECT_TRUE(stamp.setMilliSeconds(999));
    EXPECT_FALSE(stamp.setMilliSeconds(999));
    EXPECT_EQ(stamp.getMilliSeconds(), 999);
}

TEST(TimeTypeTest, ComparesSecondsThenMillisecondsButNotTheShift) {
    TimeType a(50, 0);
    TimeType b(50, 60);
    EXPECT_EQ(a, b);
    a.setMilliSeconds(10);
    b.setMilliSeconds(20);
    EXPECT_LT(a, b);
    EXPECT_GT(TimeType(51), b);
}

TEST(TimeTypeTest, ArithmeticKeepsEmptyStampsEmpty) {
    TimeType stamp(1000, 60);
    stamp.setMilliSeconds(250);
    const TimeType later = stamp + 5;
    EXPECT_EQ(later.getSeconds(), 1005);
    EXPECT_EQ(later.getDaylightSavingOffsetInMinutes(), 0);
    EXPECT_EQ(later.getMilliSeconds(), 0);
    stamp += 5;
    EXPECT_EQ(stamp.getSeconds(), 1005);
    EXPECT_EQ(stamp.getDaylightSavingOffsetInMinutes(), 60);
    EXPECT_EQ(stamp.getMilliSeconds(), 250);

    TimeType empty;
    EXPECT_TRUE((empty + 5).isEmpty());
    empty += 5;
    empty.increment();
    EXPECT_TRUE(empty.isEmpty());

    TimeType edge(std::numeric_limits<std::int64_t>::max() - 1);
    edge += 10;
    EXPECT_EQ(edge.getSeconds(), std::numeric_limits<std::int64_t>::max());
}

TEST(TimeTypeTest, SetDateAndTimeChecksTheDateAndRunsTheTimeOver) {
    TimeType stamp;
    EXPECT_FALSE(stamp.setDateAndTime(2021, 2, 29, 10, 0, 0));
    EXPECT_TRUE(stamp.isEmpty());
    EXPECT_TRUE(stamp.setDateAndTime(2021, 3, 1, 25, 0, 0));
    EXPECT_EQ(stamp.getSeconds(), wall(2021, 3, 2, 1));
    EXPECT_FALSE(stamp.setDateAndTime(2021, 3, 2, 1, 0, 0));
    // Years are range-checked as whole numbers, not cut to 16 bits.
    EXPECT_FALSE(stamp.setDateAndTime(2021 + 65536, 3, 1, 0, 0, 0));

    TimeType shifted(wall(2021, 6, 1), 60);
    EXPECT_TRUE(shifted.setDateAndTime(2021, 6, 2, 12, 0, 0));
    EXPECT_EQ(shifted.getUserPerceivedTime(), wall(2021, 6, 2, 12));
    EXPECT_EQ(shifted.getSeconds(), wall(2021, 6, 2, 11));
}

TEST(TimeTypeTest, SetTimeOnlyWrapsIntoTheDay) {
    TimeType stamp;
    EXPECT_TRUE(stamp.setTimeOnly(90000));
    EXPECT_EQ(stamp.getSeconds(), 3600);
    TimeType empty;
    EXPECT_FALSE(empty.setTimeOnly(0));

    TimeType day(wall(2020, 5, 5, 10));
    EXPECT_TRUE(day.setTimeOnly(-3600));  // one hour before midnight, same day
    EXPECT_EQ(day.getSeconds(), wall(2020, 5, 5, 23));
}

TEST(TimeTypeTest, SetDateKeepsTheTimeOfDay) {
    TimeType empty;
    EXPECT_FALSE(empty.setDate(DateOnlyType()));
    TimeType stamp(wall(2020, 5, 5, 10, 30));
    EXPECT_TRUE(stamp.setDate(DateOnlyType(7, 6, 2021)));
    EXPECT_EQ(stamp.getSeconds(), wall(2021, 6, 7, 10, 30));
    EXPECT_FALSE(stamp.setDate(DateOnlyType(31, 2, 2021)));  // the invalid date changes nothing
    EXPECT_EQ(stamp.getSeconds(), wall(2021, 6, 7, 10, 30));
    EXPECT_TRUE(stamp.setDate(DateOnlyType()));
    EXPECT_TRUE(stamp.isEmpty());
}

TEST(TimeTypeTest, WallClockPartsFloorBefore1970) {
    const TimeType empty;
    EXPECT_EQ(empty.getHour(), 0);
    EXPECT_EQ(empty.getMinute(), 0);
    EXPECT_EQ(empty.getSecond(), 0);
    EXPECT_EQ(empty.getDayOfWeek(), 4);

    const TimeType beforeEpoch(-1);  // 1969-12-31 23:59:59, a Wednesday
    EXPECT_EQ(beforeEpoch.getHour(), 23);
    EXPECT_EQ(beforeEpoch.getMinute(), 59);
    EXPECT_EQ(beforeEpoch.getSecond(), 59);
    EXPECT_EQ(beforeEpoch.getDayOfWeek(), 3);

    const TimeType far(wall(2200, 1, 1, 13, 14, 15));
    EXPECT_EQ(far.getHour(), 13);
    EXPECT_EQ(far.getMinute(), 14);
    EXPECT_EQ(far.getSecond(), 15);
}

TEST(TimeTypeTest, SetToNowSplitsTheDaylightShiftOff) {
    const ScopedTimeZoneProvider zone(FixedTimeZoneProvider::fromPosixRule("GMT0BST,M3.5.0/1,M10.5.0"));
    {
        const ScopedWallClock clock(wall(2023, 7, 1, 12));
        const TimeType now = TimeType::currentTime();
        EXPECT_EQ(now.getDaylightSavingOffsetInMinutes(), 60);
        EXPECT_EQ(now.getSeconds(), wall(2023, 7, 1, 12));
        EXPECT_EQ(now.getUserPerceivedTime(), wall(2023, 7, 1, 13));
        EXPECT_EQ(now.getUTCSeconds(), wall(2023, 7, 1, 12));
        EXPECT_EQ(DateOnlyType::getToday(), DateOnlyType(1, 7, 2023));
    }
    const ScopedWallClock winter(wall(2023, 12, 1, 12));
    EXPECT_EQ(TimeType::currentTime().getDaylightSavingOffsetInMinutes(), 0);

    const ScopedTimeZoneProvider newYork(FixedTimeZoneProvider::fromPosixRule("EST5EDT"));
    EXPECT_EQ(TimeType::getTimeZoneOffset(), 5 * 3600);
    const TimeType now = TimeType::currentTime();
    EXPECT_EQ(now.getSeconds(), wall(2023, 12, 1, 7));
    EXPECT_EQ(now.getUTCSeconds(), wall(2023, 12, 1, 12));
}

TEST(TimeTypeTest, CalendarFieldsOfTheWallClock) {
    EXPECT_EQ(TimeType(-5).getUserOleDateTime(), (CalendarDateTime{1970, 1, 1, 0, 0, 0}));
    EXPECT_EQ(TimeType(wall(2024, 2, 29, 23, 59, 58)).getUserOleDateTime(), (CalendarDateTime{2024, 2, 29, 23, 59, 58}));
    const ScopedWallClock clock(wall(2022, 8, 9, 10, 11, 12));
    EXPECT_EQ(TimeType().getUserOleDateTime(), (CalendarDateTime{2022, 8, 9, 10, 11, 12}));

    TimeType stamp(CalendarDateTime{2022, 8, 9, 10, 11, 12});
    EXPECT_EQ(stamp.getSeconds(), wall(2022, 8, 9, 10, 11, 12));
    stamp = CalendarDateTime{2022, 2, 30, 0, 0, 0};
    EXPECT_EQ(stamp.getSeconds(), wall(2022, 8, 9, 10, 11, 12));
}

TEST(DateOnlyTypeTest, InvalidAndEmptyDatesAreDistinctAndOrderedAtTheEnds) {
    const DateOnlyType invalid(31, 2, 2020);
    EXPECT_FALSE(invalid.isValid());
    EXPECT_FALSE(invalid.isEmpty());
    EXPECT_TRUE(DateOnlyType().isValid());
    EXPECT_LT(invalid, DateOnlyType(1, 1, 1400));
    EXPECT_GT(DateOnlyType(), DateOnlyType(31, 12, 9999));
    EXPECT_FALSE(DateOnlyType(1, 1, 1399).isValid());
    EXPECT_FALSE(DateOnlyType(1, 1, 2020 + 65536).isValid());
}

TEST(DateOnlyTypeTest, ConvertsSecondsAndStamps) {
    EXPECT_TRUE(DateOnlyType(std::int64_t{0}).isEmpty());
    EXPECT_EQ(DateOnlyType(std::int64_t{86400}), DateOnlyType(2, 1, 1970));
    EXPECT_EQ(DateOnlyType(std::int64_t{-1}), DateOnlyType(31, 12, 1969));
    EXPECT_EQ(DateOnlyType(std::int64_t{wall(2100, 3, 1, 5)}), DateOnlyType(1, 3, 2100));
    EXPECT_EQ(DateOnlyType(TimeType(wall(2020, 1, 1, 23, 30), 60)), DateOnlyType(2, 1, 2020));
    EXPECT_TRUE(DateOnlyType(TimeType()).isEmpty());
    EXPECT_EQ(DateOnlyType(5, 3, 1969).getDateInSeconds(), wall(1969, 3, 5));
}

TEST(DateOnlyTypeTest, PartsAndDifferencesGuardEmptyAndInvalidDates) {
    const DateOnlyType empty;
    const DateOnlyType invalid(30, 2, 2021);
    for (const auto& [name, date] : {std::pair{"empty", empty}, std::pair{"30/02/2021", invalid}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(date.getDay(), 0);
        EXPECT_EQ(date.getMonth(), 0);
        EXPECT_EQ(date.getYear(), 0);
        EXPECT_EQ(date.getDateInSeconds(), 0);
        EXPECT_EQ(DateOnlyType(1, 3, 2020).getNoOfDaysDiff(date), 0);
        EXPECT_EQ(date.getNoOfDaysDiff(DateOnlyType(1, 3, 2020)), 0);
    }
    EXPECT_EQ(DateOnlyType(1, 3, 2020).getNoOfDaysDiff(DateOnlyType(28, 2, 2020)), 2);
    const DateOnlyType date(29, 2, 2024);
    EXPECT_EQ(date.getDay(), 29);
    EXPECT_EQ(date.getMonth(), 2);
    EXPECT_EQ(date.getYear(), 2024);
}

TEST(DateOnlyTypeTest, AddingDaysStaysInsideTheRange) {
    DateOnlyType date(28, 2, 2020);
    date += 2;
    EXPECT_EQ(date, DateOnlyType(1, 3, 2020));
    date -= 366;
    EXPECT_EQ(date, DateOnlyType(1, 3, 2019));

    DateOnlyType empty;
    empty += 1;
    EXPECT_TRUE(empty.isEmpty());
    DateOnlyType invalid(0, 1, 2020);
    invalid += 1;
    EXPECT_FALSE(invalid.isValid());

    DateOnlyType last(31, 12, 9999);
    last += 1;
    EXPECT_FALSE(last.isValid());
    DateOnlyType first(1, 1, 1400);
    first -= std::numeric_limits<int>::min();
    EXPECT_FALSE(first.isValid());
}

TEST(DateOnlyTypeTest, SetDateReportsChangesAndClear) {
    DateOnlyType date;
    EXPECT_TRUE(date.setDate(1, 2, 2003));
    EXPECT_FALSE(date.setDate(1, 2, 2003));
    EXPECT_TRUE(date.clear());
    EXPECT_FALSE(date.clear());
}

TEST(DateOnlyTypeTest, MatchesTheGregorianDateLibrary) {
    const DateOnlyType date(14, 7, 1789);
    const boost::gregorian::date gregorian = date.getGregorianDate();
    EXPECT_EQ(gregorian, boost::gregorian::date(1789, 7, 14));
    EXPECT_EQ(date.getDayNumber(), gregorian.day_number());
    EXPECT_EQ(DateOnlyType(gregorian), date);
    EXPECT_TRUE(DateOnlyType(boost::gregorian::date(boost::date_time::not_a_date_time)).isEmpty());
    EXPECT_TRUE(DateOnlyType().getGregorianDate().is_not_a_date());
    EXPECT_FALSE(DateOnlyType(boost::gregorian::date(boost::date_time::neg_infin)).isValid());
}

TEST(TimeHolderTest, CopiesCloneAndAssignmentsCopyIntoTheHeldStamp) {
    TimeHolder holder(std::make_unique<TimeType>(100, 60));
    const TimeType* held = &holder.get();
    TimeHolder copy(holder);
    EXPECT_NE(&copy.get(), held);
    EXPECT_EQ(copy, holder);
    holder = TimeType(200);
    EXPECT_EQ(&holder.get(), held);
    EXPECT_EQ(holder.get().getSeconds(), 200);
    EXPECT_EQ(holder.get().getDaylightSavingOffsetInMinutes(), 0);
    EXPECT_TRUE(copy < holder);
    holder.clear();
    EXPECT_TRUE(holder.isEmpty());

    const TimeHolder fromNull(nullptr);
    EXPECT_TRUE(fromNull.isEmpty());
}

}  // namespace
