#pragma once

#include <memory>

#include "Utils/Model/VParam/Time/TObjParam.h"
#include "Utils/Model/VParam/Time/TimeHolder.h"
#include "Utils/Model/VParam/Time/TimeParamInfo.h"

class DateOnlyParam;
class DateOnlyType;
class DurationParam;
class TimeOfDayParam;

namespace time_param_detail {
// Owns the holder before the typed layer binds to it (base-from-member).
struct TimeHolderOwner {
    explicit TimeHolderOwner(std::unique_ptr<TimeType> time) : m_pHolder(std::make_unique<TimeHolder>(std::move(time))) {}
    std::unique_ptr<TimeHolder> m_pHolder;
};
}  // namespace time_param_detail

// An observable time stamp, such as a device's clock. Its text is the numeric
// date-and-time form of the process-wide formatter.
class TimeParam : private time_param_detail::TimeHolderOwner, public TObjParam<TimeType, TimeHolder&> {
public:
    TimeParam(const TimeParamInfo& info, std::int64_t seconds);
    TimeParam(const TimeParamInfo& info, const TimeType& time);
    // The date's midnight (0 for an empty date) plus the time of day (when not empty), no shift.
    TimeParam(const TimeParamInfo& info, const DateOnlyParam& date, const TimeOfDayParam& timeOfDay);
    TimeParam(const TimeParam& other);

    const TimeType& getTime() const { return m_pHolder->get(); }
    explicit operator long long() const { return getTime().getSeconds(); }

    // The slot of setValue: copies all three fields and notifies (when asked) unless the
    // seconds and milliseconds are those held by a non-empty parameter.
    bool setValue(const TimeType& time, bool notify) override;
    bool setTime(const TimeType& time) { return setValue(time, true); }
    TimeParam& operator=(const TimeType& time);
    TimeParam& operator=(const TimeParam& other);

    // The same operations of the held stamp, notifying when it changed.
    bool setDate(const DateOnlyType& date);
    bool setTimeOnly(int secondsOfDay);
    bool setDateAndTime(int year, int month, int day, int hour, int minute, int second);

    // Move a non-empty stamp and notify; nothing for an empty parameter.
    TimeParam& operator+=(std::int64_t seconds);
    TimeParam& operator-=(std::int64_t seconds);
    TimeParam& operator+=(const DurationParam& duration);
    TimeParam& operator-=(const DurationParam& duration);

    using TObjParam::operator<;
    bool operator>(const TimeParam& other) const { return other.getTime() < getTime(); }

    // This stamp's seconds minus the other's, in 64 bits.
    std::int64_t getDifferenceInSeconds(const TimeType& time) const;
    // A new duration (unassociated description) of this stamp minus the other's, held to
    // the 32-bit range of durations.
    std::unique_ptr<DurationParam> getDifference(const TimeParam& other) const;

    bool clear() override;
    bool isValid(const TimeType&) const override { return true; }
    void validateValue(const TimeType&) const override {}
    // setTime of the description's initial time.
    bool resetToInitialValue() override;
    // Replaces the stamp with the text's time (no shift, no milliseconds) and always
    // notifies; parse errors come from the formatter.
    bool fromString(const char16_t* text) override;
    InternationalString toString() const override;
    int getMaxFieldLength() const override;
    std::unique_ptr<VParam> clone() const override;
    using VParam::accept;
    void accept(VParamVisitor& visitor) override;

    static TimeType timeTypeFromString(const char16_t* text);
    static InternationalString stringFromTimeType(const TimeType& time);

    static const TimeParamInfo& getUnassociatedTimeParamInfo();

protected:
    // The parameter owns the stamp; a null stamp is a broken precondition (an empty stamp
    // is used instead).
    TimeParam(const TimeParamInfo& info, std::unique_ptr<TimeType> time);

    // Notifies when `changed`, and passes it on.
    bool notifyIf(bool changed);
};
