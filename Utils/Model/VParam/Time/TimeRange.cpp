#include "Utils/Model/VParam/Time/TimeRange.h"

#include "Utils/Model/VParam/Time/DateRange.h"
#include "Utils/Model/VParam/Time/TimeParam.h"

namespace {
constexpr std::int64_t kLastSecondOfDay = 86399;
}

TimeRange::TimeRange(const TimeType& start, const TimeType& end)
    : RangeType(start, end), m_nothingWhenOpen(!(start.isEmpty() && end.isEmpty())) {}

TimeRange::TimeRange(const DateRange& days) {
    if (!days.getStart().isEmpty()) {
        setStart(TimeType(days.getStart().getDateInSeconds()));
    }
    if (!days.getEnd().isEmpty()) {
        setEnd(TimeType(days.getEnd().getDateInSeconds() + kLastSecondOfDay));
    }
    m_nothingWhenOpen = !bothEndsEmpty();
}

bool TimeRange::operator==(const TimeRange& other) const {
    return m_nothingWhenOpen == other.m_nothingWhenOpen && RangeType::operator==(other);
}

void TimeRange::clear() {
    RangeType::clear();
    m_nothingWhenOpen = true;
}

void TimeRange::setAll() {
    RangeType::clear();
    m_nothingWhenOpen = false;
}

std::int64_t TimeRange::getLength() const { return getEnd().getSeconds() - getStart().getSeconds(); }

InternationalString TimeRange::toString() const {
    if (getStart().isEmpty()) {
        return {};
    }
    InternationalString text = TimeParam::stringFromTimeType(getStart());
    text += u" - ";
    if (!getEnd().isEmpty()) {
        text += TimeParam::stringFromTimeType(getEnd());
    }
    return text;
}
