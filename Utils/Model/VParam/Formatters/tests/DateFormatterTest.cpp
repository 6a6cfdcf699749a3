#include <gtest/gtest.h>

#include <memory>

#include "Utils/Model/VParam/Formatters/DateFormatter.h"
#include "Utils/Model/Base/FixedLocaleSource.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/VParam/Formatters/TimeDateFormatterSingleton.h"
#include "Utils/Model/VParam/Formatters/TimeTextWriter.h"
#include "Utils/Model/VParam/Formatters/tests/FormatterExceptions.h"
#include "Utils/Model/Base/CivilCalendar.h"
#include "Utils/Model/Base/TimeType.h"

namespace {

std::int64_t wall(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return CivilCalendar::daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

class DateFormatterTest : public ::testing::Test {
protected:
    std::shared_ptr<FixedLocaleSource> m_locale = std::make_shared<FixedLocaleSource>();
    ScopedLocaleSource m_scoped{m_locale};
};

TEST_F(DateFormatterTest, ReadsSixNumbersSeparatedByAnything) {
    const DDMMYYYYHHMMSSFormatter formatter;
    const struct {
        const char16_t* text;
        std::int64_t expected;
    } cases[] = {
        {u"25/12/2023 14:05:09", wall(2023, 12, 25, 14, 5, 9)},
        {u"25-12-23 14.05.09", wall(2023, 12, 25, 14, 5, 9)},
        {u"25/12/71 00:00:00", wall(1971, 12, 25)},
        {u"31 12 99 23 59 58", wall(1999, 12, 31, 23, 59, 58)},
        {u"1/1/70 0:0:0", wall(2070, 1, 1)},
        {u"31/12/1999 11:59:58 PM", wall(1999, 12, 31, 11, 59, 58)},
        {u"at 29/02/2024 06:07:08 local 99", wall(2024, 2, 29, 6, 7, 8)},
        {u"01/01/1900 00:00:00", wall(1900, 1, 1)},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(formatter.fromString(testCase.text), testCase.expected) << InternationalString(testCase.text);
    }
}

TEST_F(DateFormatterTest, TimeFirstTextsReadWithTheirOwnIndexes) {
    const TimeDDMMYYFormatter formatter(u"%H:%M:%S %d/%m/%y");
    EXPECT_EQ(formatter.fromString(u"14:05:09 25/12/23"), wall(2023, 12, 25, 14, 5, 9));
    EXPECT_EQ(formatter.toString(TimeType(wall(2023, 12, 25, 14, 5, 9))), u"14:05:09 25/12/23");
    EXPECT_EQ(TimeDateFormatter::getDelimiters().front(), u' ');
}

TEST_F(DateFormatterTest, RefusesTextsThatAreNoDateAndTime) {
    const DDMMYYYYHHMMSSFormatter formatter;
    for (const char16_t* text : {u"31/02/2023 10:00:00", u"25/12/2023", u"12/31/1999 23:59:58", u"1/1/2000 24:00:00",
                                 u"1/13/2000 1:0:0", u"00/00/2000 00:00:00"}) {
        EXPECT_THROW(formatter.fromString(text), ExpectedFormatException) << InternationalString(text);
    }
    for (const char16_t* text : {u"1/1/10000 0:0:0", u"1/1/1399 0:0:0", u"99999999999999999999/1/2000 0:0:0",
                                 u"1/99999999999999/2000 0:0:0"}) {
        EXPECT_THROW(formatter.fromString(text), ExpectedDateRangeException) << InternationalString(text);
    }
    EXPECT_THROW(formatter.fromString(u""), ExpectedEmptyRangeException);
    EXPECT_THROW(formatter.fromString(nullptr), ExpectedEmptyRangeException);
}

TEST_F(DateFormatterTest, TheNumericFormatReadsBackEveryStamp) {
    m_locale->set(LocaleItem::DateSeparator, u".").set(LocaleItem::TimeSeparator, u":");
    EXPECT_EQ(DDMMYYYYHHMMSSFormatter::getFormatString(), u"%d.%m.%Y %H:%M:%S");
    const DDMMYYYYHHMMSSFormatter formatter;
    for (const std::int64_t seconds : {wall(2023, 12, 25, 14, 5, 9), wall(1969, 7, 20, 20, 17, 40),
                                       wall(2100, 2, 28, 23, 59, 59), wall(1400, 1, 1, 0, 0, 1)}) {
        const InternationalString text = formatter.toString(TimeType(seconds));
        EXPECT_EQ(formatter.fromString(text.c_str()), seconds) << text;
    }
    EXPECT_EQ(formatter.toString(TimeType(wall(2023, 12, 25, 14, 5, 9), 60)), u"25.12.2023 15:05:09");
    // The process-wide formatter of time parameters writes the same numeric form.
    EXPECT_EQ(TimeDateFormatterSingleton::getReference().getDateFormatter().getMaxFieldLength(), 64);
}

TEST_F(DateFormatterTest, SeparatorsNeverStartAConversion) {
    m_locale->set(LocaleItem::DateSeparator, u"%");
    EXPECT_EQ(DDMMYYYYHHMMSSFormatter::getFormatString(), u"%d%%%m%%%Y %H:%M:%S");
    EXPECT_EQ(DateFormatter::toFormattedString(TimeType(wall(2020, 3, 4, 5, 6, 7)), DDMMYYYYHHMMSSFormatter::getFormatString()),
              u"04%03%2020 05:06:07");
}

TEST_F(DateFormatterTest, EmptyStampsAndOverlongResultsGiveTheEmptyText) {
    EXPECT_EQ(DateFormatter::toFormattedString(TimeType(), u"%d/%m/%Y"), u"");
    EXPECT_EQ(DateFormatter::toFormattedString(TimeType(-3600, 60), u"%c"), u"");
    EXPECT_EQ(DateFormatter::toFormattedString(TimeType(100), u""), u"");
    const InternationalString longFormat(70, u'x');
    EXPECT_EQ(DateFormatter::toFormattedString(TimeType(100), longFormat), u"");
    EXPECT_EQ(DateFormatter::toFormattedString(TimeType(100), InternationalString(63, u'x')).size(), 63u);
}

TEST_F(DateFormatterTest, WritesTheConversionsByHandFromTheLocale) {
    const auto fields = CivilCalendar::civilFromSeconds(wall(2023, 12, 25, 13, 5, 9));
    const auto morning = CivilCalendar::civilFromSeconds(wall(2023, 1, 2, 0, 7, 0));
    EXPECT_EQ(TimeTextWriter::format(fields, u"%#H:%M|%H|%#I %p|%I"), u"13:05|13|1 PM|01");
    EXPECT_EQ(TimeTextWriter::format(morning, u"%#H|%#I %p|%#d.%#m|%e|%j"), u"0|12 AM|2.1| 2|002");
    EXPECT_EQ(TimeTextWriter::format(fields, u"%a %A %b %B %y %w %% %Q"), u"Mon Monday Dec December 23 1 % %Q");
    EXPECT_EQ(TimeTextWriter::format(fields, u"%x %X"), u"25/12/2023 13:05:09");

    m_locale->set(LocaleItem::DateOrder, u"0").set(LocaleItem::ClockFormat, u"0");
    EXPECT_EQ(TimeTextWriter::format(fields, u"%c"), u"12/25/2023 1:05:09 PM");
    m_locale->set(LocaleItem::DateOrder, u"2").set(LocaleItem::DateSeparator, u"-").set(LocaleItem::TimeMarkerPosition, u"1");
    EXPECT_EQ(TimeTextWriter::format(fields, u"%c"), u"2023-12-25 PM 1:05:09");
}

TEST_F(DateFormatterTest, DateOnlyTextsAreDaysOf2000) {
    EXPECT_EQ(DateOnlyFormatter::calculateTimeInSeconds(1, 1), 0);
    EXPECT_EQ(DateOnlyFormatter::calculateTimeInSeconds(29, 2), 59 * 86400);
    EXPECT_EQ(DateOnlyFormatter::calculateTimeInSeconds(30, 2), -1);
    EXPECT_EQ(DateOnlyFormatter::calculateTimeInSeconds(1, 13), -1);

    const DDMMDateFormatter formatter;
    EXPECT_EQ(formatter.getMaxFieldLength(), 6);
    EXPECT_EQ(formatter.fromString(u"29/02"), 59 * 86400);
    EXPECT_EQ(formatter.fromString(u"2.3.2024"), (31 + 29 + 1) * 86400);
    EXPECT_THROW(formatter.fromString(u"30/02"), ExpectedDateRangeException);
    EXPECT_THROW(formatter.fromString(u"12"), ExpectedDateRangeException);
    EXPECT_THROW(formatter.fromString(u""), ExpectedEmptyRangeException);
    EXPECT_EQ(formatter.toString(TimeType(wall(2000, 3, 2))), u"02/03/2000");
}

}  // namespace
