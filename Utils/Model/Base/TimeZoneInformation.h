#pragma once

#include <cstdint>

// One daylight-saving transition rule: the week-th given weekday of a month (week 5 is
// the last such weekday) at a time of day. Month 0 means no rule.
struct TimeZoneRule {
    int month = 0;      // 1..12, 0 = none
    int dayOfWeek = 0;  // 0 = Sunday .. 6 = Saturday
    int week = 0;       // 1..5, 5 = last
    int hour = 0;       // may lie outside 0..23 (then the transition moves to another day)
    int minute = 0;
    int second = 0;

    bool isSet() const { return month != 0; }
};

// A time zone as the system describes it: biases in minutes, where
// UTC = local standard time + bias + standardBias, and during daylight saving
// UTC = local time + bias + daylightBias.
struct TimeZoneInformation {
    std::int32_t bias = 0;
    std::int32_t standardBias = 0;
    std::int32_t daylightBias = 0;
    TimeZoneRule standardDate;  // start of standard time, in local daylight time
    TimeZoneRule daylightDate;  // start of daylight time, in local standard time

    bool hasDaylightRule() const { return standardDate.isSet() && daylightDate.isSet(); }
};

namespace TimeZoneRules {

// Days from 1970-01-01 to the day on which the rule falls in the given year.
std::int64_t ruleDayInYear(const TimeZoneRule& rule, std::int64_t year);

// True when daylight saving is in force at the given UTC moment.
bool isDaylightTime(const TimeZoneInformation& zone, std::int64_t utcSeconds);

// The wall clock at a UTC moment (local time, daylight saving applied), counted as
// seconds from 1970-01-01 00:00:00.
std::int64_t localWallSeconds(const TimeZoneInformation& zone, std::int64_t utcSeconds);

}  // namespace TimeZoneRules
