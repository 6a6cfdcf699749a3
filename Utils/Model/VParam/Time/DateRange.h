#pragma once

#include "Utils/Model/Base/DateOnlyType.h"
#include "Utils/Model/VParam/Time/RangeType.h"

// A range of days. Assignment completes a range given by one day: an empty end takes the
// other end's day (the constructors keep what they are given).
class DateRange : public RangeType<DateOnlyType> {
public:
    DateRange() = default;
    DateRange(DateOnlyType start, DateOnlyType end) : RangeType(start, end) {}
    DateRange(const DateRange&) = default;
    DateRange& operator=(const DateRange& other);
    // The holder interface of the typed parameter layers.
    const DateRange& getValue() const { return *this; }
};
