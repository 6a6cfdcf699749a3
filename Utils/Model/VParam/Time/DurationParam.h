#pragma once

#include "Utils/Model/VParam/Time/BaseDurationParam.h"
#include "Utils/Model/VParam/Time/DurationParamInfo.h"

// A signed length of time in seconds (a delay, a period), which may exceed a day.
class DurationParam : public BaseDurationParam {
public:
    DurationParam(const DurationParamInfo& info, std::int32_t seconds);
    DurationParam(const DurationParam&) = default;
    DurationParam& operator=(const DurationParam&) = default;
    using BaseDurationParam::operator=;

    // The empty text when empty, else durationStringFromSeconds with the info's mask.
    InternationalString toString() const override;
    // Also reads the day count that toString writes in front of the hours of durations over
    // 24 hours ("1 day(s) 1:01:01"); every other text as BaseDurationParam reads it.
    bool fromString(const char16_t* text) override;
    std::unique_ptr<VParam> clone() const override;
    // Raises DurationException for a value outside the range.
    void validateValue(const int& seconds) const override;

    static InternationalString durationStringFromSeconds(std::int64_t seconds, std::uint32_t formatMask);

    static const DurationParamInfo& getUnassociatedDurationParamInfo();
    static const DurationParamInfo& getUnassociatedDurationParamInfoHourMinFields();

protected:
    // Every piece must start with a number; a lone number is the finest field shown.
    FieldList buildFieldList(const Pieces& pieces, bool negative) const override;
};
