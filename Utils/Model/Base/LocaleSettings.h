#pragma once

// The orders in which a locale writes the day, month and year of a short date.
namespace LocaleSettings {
enum DateFormat {
    DayMonthYear = 0,
    MonthDayYear = 1,
    YearMonthDay = 2,
    DateFormatMax = 3
};
}  // namespace LocaleSettings
