#include "Utils/Model/Base/TimeType.h"

#include <algorithm>
#include <limits>

#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/Base/WallClock.h"
#include "Utils/Model/Base/CivilCalendar.h"
#include "Utils/Model/Base/DateOnlyType.h"

namespace {

// Stamps come from clocks, files and devices; keep their arithmetic defined at the ends
// of the 64-bit range.
std::int64_t saturatingAdd(std::int64_t value, std::int64_t delta) {
    std::int64_t result = 0;
    if (__builtin_add_overflow(value, delta, &result)) {
        return delta > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return result;
}

std::int64_t saturatingNegate(std::int64_t value) {
    return value == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : -value;
}

}  // namespace

TimeType::TimeType(const TimeType& other)
    : PooledObject(),
      m_seconds(other.m_seconds),
      m_daylightSavingOffset(other.m_daylightSavingOffset),
      m_milliSeconds(other.m_milliSeconds) {}

TimeType& TimeType::operator=(const TimeType& other) {
    m_seconds = other.m_seconds;
    m_daylightSavingOffset = other.m_daylightSavingOffset;
    m_milliSeconds = other.m_milliSeconds;
    return *this;
}

TimeType::TimeType(std::int64_t seconds) : m_seconds(seconds) {}

TimeType::TimeType(std::int64_t seconds, int daylightSavingOffsetMinutes)
    : m_seconds(seconds), m_daylightSavingOffset(static_cast<std::int16_t>(daylightSavingOffsetMinutes)) {}

TimeType::TimeType(const CalendarDateTime& wallClock) {
    *this = wallClock;
}

TimeType& TimeType::operator=(std::int64_t seconds) {
    m_seconds = seconds;
    return *this;
}

TimeType& TimeType::operator=(const CalendarDateTime& wallClock) {
    setDateAndTime(wallClock.year, wallClock.month, wallClock.day, wallClock.hour, wallClock.minute,
                   wallClock.second);
    return *this;
}

bool TimeType::operator==(const TimeType& other) const {
    return m_seconds == other.m_seconds && m_milliSeconds == other.m_milliSeconds;
}

std::strong_ordering TimeType::operator<=>(const TimeType& other) const {
    if (const auto order = m_seconds <=> other.m_seconds; order != 0) {
        return order;
    }
    return m_milliSeconds <=> other.m_milliSeconds;
}

TimeType TimeType::operator+(std::int64_t seconds) const {
    if (isEmpty()) {
        return TimeType();
    }
    return TimeType(saturatingAdd(m_seconds, seconds));
}

TimeType TimeType::operator-(std::int64_t seconds) const {
    return *this + saturatingNegate(seconds);
}

TimeType& TimeType::operator+=(std::int64_t seconds) {
    if (!isEmpty()) {
        m_seconds = saturatingAdd(m_seconds, seconds);
    }
    return *this;
}

TimeType& TimeType::operator-=(std::int64_t seconds) {
    return *this += saturatingNegate(seconds);
}

std::unique_ptr<TimeType> TimeType::clone() const {
    return std::make_unique<TimeType>(*this);
}

void TimeType::increment() {
    *this += 1;
}

void TimeType::decrement() {
    *this -= 1;
}

void TimeType::clear() {
    m_seconds = 0;
    m_daylightSavingOffset = 0;
}

TimeType TimeType::currentTime() {
    TimeType now;
    now.setToNow();
    return now;
}

void TimeType::setToNow() {
    const TimeZoneInformation zone = LocaleInfo::getTimeZoneInformation();
    const std::int64_t utc = WallClock::nowUtcSeconds();
    const bool daylight = TimeZoneRules::isDaylightTime(zone, utc);
    m_daylightSavingOffset = static_cast<std::int16_t>(daylight ? -zone.daylightBias : 0);
    m_seconds = TimeZoneRules::localWallSeconds(zone, utc) - getDaylightSavingOffsetInSeconds();
}

std::int64_t TimeType::getUserPerceivedTime() const {
    if (isEmpty()) {
        return 0;
    }
    return saturatingAdd(m_seconds, getDaylightSavingOffsetInSeconds());
}

std::int64_t TimeType::getUTCSeconds() const {
    if (isEmpty()) {
        return 0;
    }
    return saturatingAdd(m_seconds, getTimeZoneOffset());
}

std::int64_t TimeType::getTimeZoneOffset() {
    return static_cast<std::int64_t>(LocaleInfo::getTimeZoneInformation().bias) * 60;
}

void TimeType::setDaylightSavingOffsetInMinutes(int minutes) {
    m_daylightSavingOffset = static_cast<std::int16_t>(minutes);
}

bool TimeType::setMilliSeconds(short milliSeconds) {
    if (milliSeconds < 0 || milliSeconds >= 1000) {
        return false;
    }
    const bool changed = milliSeconds != m_milliSeconds;
    m_milliSeconds = milliSeconds;
    return changed;
}

int TimeType::getHour() const {
    return static_cast<int>(CivilCalendar::floorMod(CivilCalendar::floorDiv(getUserPerceivedTime(), 3600), 24));
}

int TimeType::getMinute() const {
    return static_cast<int>(CivilCalendar::floorMod(CivilCalendar::floorDiv(getUserPerceivedTime(), 60), 60));
}

int TimeType::getSecond() const {
    return static_cast<int>(CivilCalendar::floorMod(getUserPerceivedTime(), 60));
}

int TimeType::getDayOfWeek() const {
    return CivilCalendar::weekdayFromDays(
        CivilCalendar::floorDiv(getUserPerceivedTime(), CivilCalendar::kSecondsPerDay));
}

CalendarDateTime TimeType::getUserOleDateTime() const {
    std::int64_t wallClock = 0;
    if (isEmpty()) {
        wallClock = TimeZoneRules::localWallSeconds(LocaleInfo::getTimeZoneInformation(),
                                                    WallClock::nowUtcSeconds());
    } else {
        wallClock = std::max<std::int64_t>(getUserPerceivedTime(), 0);
    }
    const CivilCalendar::CivilDateTime fields = CivilCalendar::civilFromSeconds(wallClock);
    return CalendarDateTime{static_cast<int>(fields.year), fields.month, fields.day,
                            fields.hour, fields.minute, fields.second};
}

bool TimeType::setUserPerceivedTime(std::int64_t wallClockSeconds) {
    if (wallClockSeconds == getUserPerceivedTime()) {
        return false;
    }
    m_seconds = wallClockSeconds - getDaylightSavingOffsetInSeconds();
    return true;
}

bool TimeType::setDateAndTime(int year, int month, int day, int hour, int minute, int second) {
    if (!CivilCalendar::isValidDate(year, month, day)) {
        return false;
    }
    // The time of day is not range-checked: 25:00 runs into the next day and negative
    // parts count backwards.
    const std::int64_t secondOfDay = static_cast<std::int64_t>(hour) * 3600 +
                                     static_cast<std::int64_t>(minute) * 60 + second;
    return setUserPerceivedTime(CivilCalendar::daysFromCivil(year, month, day) * CivilCalendar::kSecondsPerDay +
                                secondOfDay);
}

bool TimeType::setTimeOnly(int secondsOfDay) {
    const std::int64_t secondOfDay = CivilCalendar::floorMod(secondsOfDay, CivilCalendar::kSecondsPerDay);
    if (isEmpty()) {
        m_seconds = secondOfDay;
        m_daylightSavingOffset = 0;
        m_milliSeconds = 0;
        return secondOfDay != 0;
    }
    const std::int64_t day = CivilCalendar::floorDiv(getUserPerceivedTime(), CivilCalendar::kSecondsPerDay);
    return setUserPerceivedTime(day * CivilCalendar::kSecondsPerDay + secondOfDay);
}

bool TimeType::setDate(const DateOnlyType& date) {
    if (date.isEmpty()) {
        if (isEmpty()) {
            return false;
        }
        clear();
        return true;
    }
    if (!date.isValid()) {
        return false;
    }
    const std::int64_t secondOfDay =
        isEmpty() ? 0 : CivilCalendar::floorMod(getUserPerceivedTime(), CivilCalendar::kSecondsPerDay);
    return setUserPerceivedTime(date.getDateInSeconds() + secondOfDay);
}
