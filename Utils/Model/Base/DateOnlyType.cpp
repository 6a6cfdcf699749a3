#include "Utils/Model/Base/DateOnlyType.h"

#include <limits>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/Base/WallClock.h"
#include "Utils/Model/Base/CivilCalendar.h"
#include "Utils/Model/Base/TimeType.h"

namespace {

const std::int64_t kFirstDay = CivilCalendar::daysFromCivil(CivilCalendar::kMinYear, 1, 1);
const std::int64_t kLastDay = CivilCalendar::daysFromCivil(CivilCalendar::kMaxYear, 12, 31);

}  // namespace

DateOnlyType::DateOnlyType(const TimeType& time) {
    setDate(time);
}

DateOnlyType::DateOnlyType(int day, int month, int year) {
    setDate(day, month, year);
}

DateOnlyType::DateOnlyType(std::int64_t seconds) {
    setDate(seconds);
}

DateOnlyType::DateOnlyType(const boost::gregorian::date& date) {
    setDate(date);
}

std::uint32_t DateOnlyType::dayNumberFromDays(std::int64_t days) {
    if (days < kFirstDay || days > kLastDay) {
        return kInvalidDayNumber;
    }
    return static_cast<std::uint32_t>(days + CivilCalendar::kJulianDayOfEpoch);
}

std::int64_t DateOnlyType::daysSinceEpoch() const {
    return static_cast<std::int64_t>(m_dayNumber) - CivilCalendar::kJulianDayOfEpoch;
}

bool DateOnlyType::setDayNumber(std::uint32_t dayNumber) {
    const bool changed = dayNumber != m_dayNumber;
    m_dayNumber = dayNumber;
    return changed;
}

DateOnlyType& DateOnlyType::operator+=(int days) {
    if (isEmpty()) {
        VAssertDoAssertion(u"DateOnlyType::operator +=", __LINE__, "false");
        return *this;
    }
    if (isValid()) {
        m_dayNumber = dayNumberFromDays(daysSinceEpoch() + days);
    }
    return *this;
}

DateOnlyType& DateOnlyType::operator-=(int days) {
    // -INT_MIN does not fit an int; any such count leaves the date range anyway.
    return *this += (days == std::numeric_limits<int>::min()) ? std::numeric_limits<int>::max() : -days;
}

int DateOnlyType::getDay() const {
    return isRealDate() ? CivilCalendar::civilFromDays(daysSinceEpoch()).day : 0;
}

int DateOnlyType::getMonth() const {
    return isRealDate() ? CivilCalendar::civilFromDays(daysSinceEpoch()).month : 0;
}

int DateOnlyType::getYear() const {
    return isRealDate() ? static_cast<int>(CivilCalendar::civilFromDays(daysSinceEpoch()).year) : 0;
}

std::int64_t DateOnlyType::getDateInSeconds() const {
    return isRealDate() ? daysSinceEpoch() * CivilCalendar::kSecondsPerDay : 0;
}

DateOnlyType DateOnlyType::getToday() {
    const std::int64_t wallClock =
        TimeZoneRules::localWallSeconds(LocaleInfo::getTimeZoneInformation(), WallClock::nowUtcSeconds());
    DateOnlyType today;
    today.m_dayNumber =
        dayNumberFromDays(CivilCalendar::floorDiv(wallClock, CivilCalendar::kSecondsPerDay));
    return today;
}

void DateOnlyType::setToday() {
    *this = getToday();
}

bool DateOnlyType::clear() {
    return setDayNumber(kEmptyDayNumber);
}

bool DateOnlyType::setDate(int day, int month, int year) {
    if (!CivilCalendar::isValidDate(year, month, day)) {
        return setDayNumber(kInvalidDayNumber);
    }
    return setDayNumber(dayNumberFromDays(CivilCalendar::daysFromCivil(year, month, day)));
}

bool DateOnlyType::setDate(const TimeType& time) {
    return setDate(time.getUserPerceivedTime());
}

bool DateOnlyType::setDate(std::int64_t seconds) {
    if (seconds == 0) {
        return setDayNumber(kEmptyDayNumber);
    }
    return setDayNumber(dayNumberFromDays(CivilCalendar::floorDiv(seconds, CivilCalendar::kSecondsPerDay)));
}

bool DateOnlyType::setDate(const boost::gregorian::date& date) {
    if (date.is_not_a_date()) {
        return setDayNumber(kEmptyDayNumber);
    }
    if (date.is_special()) {
        return setDayNumber(kInvalidDayNumber);
    }
    return setDayNumber(dayNumberFromDays(static_cast<std::int64_t>(date.day_number()) -
                                          CivilCalendar::kJulianDayOfEpoch));
}

std::int32_t DateOnlyType::getNoOfDaysDiff(const DateOnlyType& other) const {
    if (!isRealDate() || !other.isRealDate()) {
        VAssertDoAssertion(u"DateOnlyType::getNoOfDaysDiff", __LINE__, "false");
        return 0;
    }
    return static_cast<std::int32_t>(daysSinceEpoch() - other.daysSinceEpoch());
}

boost::gregorian::date DateOnlyType::getGregorianDate() const {
    if (isEmpty()) {
        return boost::gregorian::date(boost::date_time::not_a_date_time);
    }
    if (!isValid()) {
        return boost::gregorian::date(boost::date_time::neg_infin);
    }
    const CivilCalendar::CivilDate date = CivilCalendar::civilFromDays(daysSinceEpoch());
    return boost::gregorian::date(static_cast<unsigned short>(date.year), static_cast<unsigned short>(date.month),
                                  static_cast<unsigned short>(date.day));
}
