#pragma once

#include "Utils/Model/VParam/IntegerParamInfo.h"

// The description of a duration or time of day: an integer description in seconds with
// the fields that are shown (format mask: 1 hours, 2 minutes, 4 seconds) and the step to
// which values are rounded.
class BaseDurationParamInfo : public IntegerParamInfo {
public:
    BaseDurationParamInfo(const BaseDurationParamInfo&) = default;
    BaseDurationParamInfo(BaseDurationParamInfo&&) = default;

    std::uint32_t getFormatMask() const { return m_formatMask; }
    std::uint16_t getStepSizeInSeconds() const { return m_stepSize; }

    void accept(VParamInfoVisitor& visitor) const override;
    InternationalString serializeToXML(int mode) const override;

    // The strftime-style format of the value's fields.
    virtual InternationalString getFormatString() const = 0;

protected:
    BaseDurationParamInfo(const char* typeName, std::uint16_t id, std::int32_t initialValue, int nameId,
                          int descriptionId, const char16_t* serializationName, bool isStatus, bool isReadOnly,
                          std::int32_t minimum, std::int32_t maximum, std::uint32_t formatMask,
                          std::uint16_t stepSize);
    BaseDurationParamInfo(const char* typeName, std::uint16_t id, std::int32_t initialValue, int nameId,
                          int descriptionId, const char16_t* serializationName, std::uint32_t attributes,
                          std::int32_t minimum, std::int32_t maximum, std::uint32_t formatMask,
                          std::uint16_t stepSize);

private:
    std::uint32_t m_formatMask;
    // Stored as given; rounding treats a step of 0 as 1.
    std::uint16_t m_stepSize;
};
