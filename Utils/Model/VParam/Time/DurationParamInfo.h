#pragma once

#include "Utils/Model/VParam/Time/BaseDurationParamInfo.h"

// The description of a signed duration in seconds, which may exceed a day.
class DurationParamInfo : public BaseDurationParamInfo {
public:
    DurationParamInfo(std::uint16_t id, std::int32_t initialValue, int nameId, int descriptionId,
                      const char16_t* serializationName, bool isStatus, bool isReadOnly, std::int32_t minimum,
                      std::int32_t maximum, std::uint32_t formatMask, std::uint16_t stepSize);
    DurationParamInfo(std::uint16_t id, std::int32_t initialValue, int nameId, int descriptionId,
                      const char16_t* serializationName, std::uint32_t attributes, std::int32_t minimum,
                      std::int32_t maximum, std::uint32_t formatMask, std::uint16_t stepSize);
    DurationParamInfo(const DurationParamInfo&) = default;
    DurationParamInfo(DurationParamInfo&&) = default;

    // "%#H", then the time separator and "%M", then the separator and "%S", for the fields
    // of the mask.
    InternationalString getFormatString() const override;
    // A duration validator, with a minus sign when the minimum is negative.
    std::unique_ptr<CharValidator> createValidator() const override;
    std::unique_ptr<VParamInfo> clone() const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    std::unique_ptr<VParam> createInitialParam() const override;
};
