#pragma once

#include <cstdint>

// Proleptic Gregorian calendar arithmetic on 64-bit day and second counts.
//
// Every conversion in the time types goes through these few functions so that no
// value is ever cut to 32 bits and no remainder takes the sign of a date before 1970.
namespace CivilCalendar {

inline constexpr std::int64_t kSecondsPerDay = 86400;
inline constexpr std::int64_t kSecondsPerHour = 3600;
inline constexpr std::int64_t kSecondsPerMinute = 60;

// The range of real dates that dates, stamps and their texts accept.
inline constexpr std::int64_t kMinYear = 1400;
inline constexpr std::int64_t kMaxYear = 9999;

// Quotient and remainder rounded towards minus infinity (divisor > 0).
constexpr std::int64_t floorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor < 0) ? quotient - 1 : quotient;
}
constexpr std::int64_t floorMod(std::int64_t value, std::int64_t divisor) {
    const std::int64_t remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

constexpr bool isLeapYear(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

constexpr int daysInMonth(std::int64_t year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return (month == 2 && isLeapYear(year)) ? 29 : kDays[month - 1];
}

// True for a real date in [kMinYear, kMaxYear].
constexpr bool isValidDate(std::int64_t year, std::int64_t month, std::int64_t day) {
    return year >= kMinYear && year <= kMaxYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, static_cast<int>(month));
}

// Days from 1970-01-01 to the given date (month 1..12; any day, any year that keeps the
// result far inside 64 bits, i.e. |year| < 10^12).
constexpr std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = floorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t shiftedMonth = month > 2 ? month - 3 : month + 9;
    const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    std::int64_t year = 1970;
    int month = 1;
    int day = 1;
};

constexpr CivilDate civilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = floorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return CivilDate{year, month, day};
}

// 0 = Sunday ... 6 = Saturday (1970-01-01 was a Thursday).
constexpr int weekdayFromDays(std::int64_t days) {
    return static_cast<int>(floorMod(days + 4, 7));
}

// A moment counted in seconds from 1970-01-01 00:00:00, split into calendar fields.
struct CivilDateTime {
    std::int64_t year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfWeek = 4;
};

constexpr CivilDateTime civilFromSeconds(std::int64_t seconds) {
    const std::int64_t days = floorDiv(seconds, kSecondsPerDay);
    const std::int64_t secondOfDay = seconds - days * kSecondsPerDay;
    const CivilDate date = civilFromDays(days);
    CivilDateTime result;
    result.year = date.year;
    result.month = date.month;
    result.day = date.day;
    result.hour = static_cast<int>(secondOfDay / kSecondsPerHour);
    result.minute = static_cast<int>(secondOfDay / kSecondsPerMinute % 60);
    result.second = static_cast<int>(secondOfDay % 60);
    result.dayOfWeek = weekdayFromDays(days);
    return result;
}

// Julian day number of 1970-01-01: the date library counts its days from this origin.
inline constexpr std::int64_t kJulianDayOfEpoch = 2440588;

}  // namespace CivilCalendar
