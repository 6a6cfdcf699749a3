#pragma once

#include <compare>
#include <cstdint>
#include <memory>

#include "Utils/Model/Base/PooledObject.h"
#include "Utils/Model/Base/CalendarDateTime.h"

class DateOnlyType;

// The time stamp of the whole system: the computer's wall clock with any daylight-saving
// shift taken off (local standard time), counted in seconds from 1970-01-01 00:00:00 as if
// that clock were UTC; the daylight-saving shift in force at that moment, in minutes; and
// milliseconds. A stamp is empty when seconds and shift are both 0. Stamps made on the
// heap come from the pooled small-object allocator.
class TimeType : public PooledObject {
public:
    TimeType() = default;
    // The pool base is not copyable: copies copy the three fields only.
    TimeType(const TimeType& other);
    TimeType& operator=(const TimeType& other);
    explicit TimeType(std::int64_t seconds);
    TimeType(std::int64_t seconds, int daylightSavingOffsetMinutes);
    // An empty stamp set to the given wall clock.
    explicit TimeType(const CalendarDateTime& wallClock);
    ~TimeType() override = default;

    // Replaces the seconds only.
    TimeType& operator=(std::int64_t seconds);
    // Sets date and time from calendar fields read as a wall clock under the present
    // daylight-saving shift; fields that form no date leave the stamp unchanged.
    TimeType& operator=(const CalendarDateTime& wallClock);

    // Explicit: an implicit conversion would make "stamp + 5" ambiguous.
    explicit operator long long() const { return m_seconds; }
    std::int64_t getSeconds() const { return m_seconds; }

    // Seconds and milliseconds; the daylight-saving shift is not compared.
    bool operator==(const TimeType& other) const;
    std::strong_ordering operator<=>(const TimeType& other) const;

    // A stamp n seconds later or earlier, with no shift and no milliseconds; an empty
    // stamp gives an empty one.
    TimeType operator+(std::int64_t seconds) const;
    TimeType operator-(std::int64_t seconds) const;
    // Moves the seconds; an empty stamp stays empty.
    TimeType& operator+=(std::int64_t seconds);
    TimeType& operator-=(std::int64_t seconds);

    virtual std::unique_ptr<TimeType> clone() const;
    virtual void increment();
    virtual void decrement();

    // Seconds and shift become 0; the milliseconds stay.
    void clear();
    bool isEmpty() const { return m_seconds == 0 && m_daylightSavingOffset == 0; }

    static TimeType currentTime();
    // The present local time with the shift in force now.
    void setToNow();

    // Seconds plus the shift: the wall clock the user saw; 0 for an empty stamp.
    std::int64_t getUserPerceivedTime() const;
    // Seconds plus the present time-zone bias; 0 for an empty stamp.
    std::int64_t getUTCSeconds() const;
    // The present time-zone bias in seconds (UTC minus local standard time).
    static std::int64_t getTimeZoneOffset();

    int getDaylightSavingOffsetInMinutes() const { return m_daylightSavingOffset; }
    int getDaylightSavingOffsetInSeconds() const { return m_daylightSavingOffset * 60; }
    void setDaylightSavingOffsetInMinutes(int minutes);

    short getMilliSeconds() const { return m_milliSeconds; }
    // Refuses values outside 0..999; true when the value changed.
    bool setMilliSeconds(short milliSeconds);

    // Parts of the user-perceived wall clock (0 for an empty stamp). Times before 1970
    // give the same wall-clock parts as any other time.
    int getHour() const;
    int getMinute() const;
    int getSecond() const;
    // 0 = Sunday .. 6 = Saturday.
    int getDayOfWeek() const;

    // The user-perceived wall clock in calendar fields: the present local time for an
    // empty stamp, 1970-01-01 00:00:00 for a time at or before it.
    CalendarDateTime getUserOleDateTime() const;

    // Change the date, the time of day or both, keeping the shift and the milliseconds;
    // true when the stamp changed.
    bool setDate(const DateOnlyType& date);
    bool setTimeOnly(int secondsOfDay);
    bool setDateAndTime(int year, int month, int day, int hour, int minute, int second);

private:
    // Steps shared by the setters: store a new user-perceived time unless it is the
    // present one.
    bool setUserPerceivedTime(std::int64_t wallClockSeconds);

    std::int64_t m_seconds = 0;
    std::int16_t m_daylightSavingOffset = 0;
    std::int16_t m_milliSeconds = 0;
};
