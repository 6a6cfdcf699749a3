#pragma once

#include <cstdint>

#include "Utils/Model/Base/CivilCalendar.h"

// UTC seconds of a calendar moment (the tests run with TZ=UTC, so this is also local time).
inline std::int64_t utcSeconds(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    return CivilCalendar::daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}
