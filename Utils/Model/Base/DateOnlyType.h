#pragma once

#include <compare>
#include <cstdint>

namespace boost::gregorian {
class date;
}
class TimeType;

// A calendar date without a time of day, kept as the date library's day number (Julian
// day number) from 1400-01-01 to 9999-12-31, plus two reserved values: the empty date
// (not-a-date, the default) and the invalid date (negative infinity), which only setting
// day, month and year that form no date produces. Dates order by their day numbers: the
// invalid date before every real date, the empty date after.
class DateOnlyType {
public:
    static constexpr std::uint32_t kEmptyDayNumber = 0xFFFFFFFFu;
    static constexpr std::uint32_t kInvalidDayNumber = 0u;

    DateOnlyType() = default;
    // The date of the stamp's user-perceived wall clock; empty for an empty stamp.
    explicit DateOnlyType(const TimeType& time);
    DateOnlyType(int day, int month, int year);
    // The date of 1970-01-01 plus the seconds; 0 gives the empty date.
    explicit DateOnlyType(std::int64_t seconds);
    explicit DateOnlyType(const boost::gregorian::date& date);

    bool operator==(const DateOnlyType& other) const { return m_dayNumber == other.m_dayNumber; }
    std::strong_ordering operator<=>(const DateOnlyType& other) const {
        return m_dayNumber <=> other.m_dayNumber;
    }

    // Adding to an empty date is a broken precondition and leaves it empty; an invalid
    // date stays invalid; a result outside the date range becomes invalid.
    DateOnlyType& operator+=(int days);
    DateOnlyType& operator-=(int days);

    // Calendar parts; 0 for an empty or invalid date.
    int getDay() const;
    int getMonth() const;
    int getYear() const;

    // Seconds from 1970-01-01 00:00:00 to the date's midnight; 0 for an empty or invalid
    // date.
    std::int64_t getDateInSeconds() const;

    // Today in the computer's local calendar.
    static DateOnlyType getToday();
    void setToday();

    bool isEmpty() const { return m_dayNumber == kEmptyDayNumber; }
    // False only for the invalid date (an empty date is valid).
    bool isValid() const { return m_dayNumber != kInvalidDayNumber; }
    // True when the date was not empty.
    bool clear();

    // Each returns true when the date changed.
    bool setDate(int day, int month, int year);
    bool setDate(const TimeType& time);
    bool setDate(std::int64_t seconds);
    bool setDate(const boost::gregorian::date& date);

    // This date minus the other, in days; 0 (and a broken precondition) when either is
    // empty or invalid.
    std::int32_t getNoOfDaysDiff(const DateOnlyType& other) const;

    boost::gregorian::date getGregorianDate() const;
    std::uint32_t getDayNumber() const { return m_dayNumber; }

private:
    bool isRealDate() const { return !isEmpty() && isValid(); }
    // Days from 1970-01-01 of a real date.
    std::int64_t daysSinceEpoch() const;
    bool setDayNumber(std::uint32_t dayNumber);
    // The day number for days from 1970-01-01, or the invalid marker outside the range.
    static std::uint32_t dayNumberFromDays(std::int64_t days);

    std::uint32_t m_dayNumber = kEmptyDayNumber;
};
