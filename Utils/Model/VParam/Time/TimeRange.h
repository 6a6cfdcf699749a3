#pragma once

#include <cstdint>

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/VParam/Time/RangeType.h"
#include "Utils/Model/Base/TimeType.h"

class DateRange;

// A range of times that tells the empty range (nothing) from the range of all times when
// both ends are empty: the time filter of event lists and the span of graphs.
class TimeRange : public RangeType<TimeType> {
public:
    // The empty range.
    TimeRange() = default;
    // Two empty times give the range of all times.
    TimeRange(const TimeType& start, const TimeType& end);
    // From 00:00:00 of the first day to 23:59:59 of the last; an empty date range gives
    // the range of all times.
    explicit TimeRange(const DateRange& days);
    TimeRange(const TimeRange&) = default;
    TimeRange& operator=(const TimeRange&) = default;

    bool operator==(const TimeRange& other) const;
    bool operator!=(const TimeRange& other) const { return !(*this == other); }

    bool isEmpty() const override { return m_nothingWhenOpen && bothEndsEmpty(); }
    bool isAll() const override { return !m_nothingWhenOpen && bothEndsEmpty(); }
    // The empty range.
    void clear() override;
    // The range of all times.
    void setAll();

    // End seconds minus start seconds, whether or not the ends are set.
    std::int64_t getLength() const;
    // "start - end" in the process-wide date and time form; empty when the start is empty.
    InternationalString toString() const;

private:
    bool bothEndsEmpty() const { return getStart().isEmpty() && getEnd().isEmpty(); }

    bool m_nothingWhenOpen = true;
};
