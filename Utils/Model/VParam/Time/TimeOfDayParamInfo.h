#pragma once

#include "Utils/Model/VParam/Time/BaseDurationParamInfo.h"

// The description of a time of day in seconds after midnight (0 to 86399).
class TimeOfDayParamInfo : public BaseDurationParamInfo {
public:
    // The range is kept within the day. The last flag is the status flag, the one before
    // it the read-only flag.
    TimeOfDayParamInfo(std::uint16_t id, std::int32_t initialValue, int nameId, int descriptionId,
                       const char16_t* serializationName, std::uint32_t formatMask, std::uint16_t stepSize,
                       std::int32_t minimum, std::int32_t maximum, bool isReadOnly, bool isStatus);
    TimeOfDayParamInfo(std::uint16_t id, std::int32_t initialValue, int nameId, int descriptionId,
                       const char16_t* serializationName, std::uint32_t attributes, std::uint32_t formatMask,
                       std::uint16_t stepSize, std::int32_t minimum, std::int32_t maximum);
    TimeOfDayParamInfo(const TimeOfDayParamInfo&) = default;
    TimeOfDayParamInfo(TimeOfDayParamInfo&&) = default;

    // "%X" (the locale's time) for all three fields; otherwise the hours ("%#H", or "%#I"
    // on a 12-hour clock), minutes and seconds of the mask with the time separator, and
    // " %p" on a 12-hour clock.
    InternationalString getFormatString() const override;
    // A time-of-day validator (markers, no minus sign).
    std::unique_ptr<CharValidator> createValidator() const override;
    std::unique_ptr<VParamInfo> clone() const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    std::unique_ptr<VParam> createInitialParam() const override;
};
