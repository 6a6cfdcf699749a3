#include "Utils/Model/Base/TimeZoneInformation.h"

#include "Utils/Model/Base/CivilCalendar.h"

namespace TimeZoneRules {

std::int64_t ruleDayInYear(const TimeZoneRule& rule, std::int64_t year) {
    using namespace CivilCalendar;
    const std::int64_t firstOfMonth = daysFromCivil(year, rule.month, 1);
    const std::int64_t firstMatching =
        firstOfMonth + floorMod(rule.dayOfWeek - weekdayFromDays(firstOfMonth), 7);
    const std::int64_t lastOfMonth = firstOfMonth + daysInMonth(year, rule.month) - 1;
    const int week = rule.week < 1 ? 1 : rule.week;
    std::int64_t day = firstMatching + 7 * static_cast<std::int64_t>(week - 1);
    while (day > lastOfMonth) {
        day -= 7;
    }
    return day;
}

namespace {

std::int64_t ruleMomentInYear(const TimeZoneRule& rule, std::int64_t year) {
    return ruleDayInYear(rule, year) * CivilCalendar::kSecondsPerDay +
           static_cast<std::int64_t>(rule.hour) * 3600 + static_cast<std::int64_t>(rule.minute) * 60 +
           rule.second;
}

}  // namespace

bool isDaylightTime(const TimeZoneInformation& zone, std::int64_t utcSeconds) {
    if (!zone.hasDaylightRule()) {
        return false;
    }
    const std::int64_t standardBiasSeconds =
        (static_cast<std::int64_t>(zone.bias) + zone.standardBias) * 60;
    const std::int64_t daylightBiasSeconds =
        (static_cast<std::int64_t>(zone.bias) + zone.daylightBias) * 60;
    const std::int64_t year = CivilCalendar::civilFromSeconds(utcSeconds - standardBiasSeconds).year;
    const std::int64_t daylightStartUtc = ruleMomentInYear(zone.daylightDate, year) + standardBiasSeconds;
    const std::int64_t standardStartUtc = ruleMomentInYear(zone.standardDate, year) + daylightBiasSeconds;
    if (daylightStartUtc < standardStartUtc) {
        return utcSeconds >= daylightStartUtc && utcSeconds < standardStartUtc;
    }
    // Southern hemisphere: daylight saving spans the turn of the year.
    return utcSeconds >= daylightStartUtc || utcSeconds < standardStartUtc;
}

std::int64_t localWallSeconds(const TimeZoneInformation& zone, std::int64_t utcSeconds) {
    const std::int32_t shift = isDaylightTime(zone, utcSeconds) ? zone.daylightBias : zone.standardBias;
    return utcSeconds - (static_cast<std::int64_t>(zone.bias) + shift) * 60;
}

}  // namespace TimeZoneRules
