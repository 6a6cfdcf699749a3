#pragma once

#include <cstdint>
#include <memory>

#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"

// The description of an integer whose limits belong to each parameter: the description's
// range is only where a new parameter's limits start.
class MutableIntRangeParamInfo : public IntegerParamInfo {
public:
    MutableIntRangeParamInfo(std::uint16_t id, std::int32_t initialValue, int nameId, int descriptionId,
                             const char16_t* serializationName, bool isStatus, bool isReadOnly,
                             std::int32_t minValue, std::int32_t maxValue);
    MutableIntRangeParamInfo(const MutableIntRangeParamInfo&) = default;
    MutableIntRangeParamInfo(MutableIntRangeParamInfo&&) = default;

    std::unique_ptr<VParamInfo> clone() const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    std::unique_ptr<VParam> createInitialParam() const override;
};

// An integer with limits of its own that can change at run time; the value follows them
// (a narrowed range pulls the value in and tells the listeners).
class MutableIntRangeParam : public IntegerParam {
public:
    MutableIntRangeParam(const MutableIntRangeParamInfo& info, std::int32_t value);
    // A free-standing parameter on the shared integer description; a value outside the
    // limits is reported and clipped into them.
    MutableIntRangeParam(std::int32_t value, std::int32_t minValue, std::int32_t maxValue);
    MutableIntRangeParam(const MutableIntRangeParam&) = default;
    MutableIntRangeParam& operator=(const MutableIntRangeParam& other);
    // Sets the value with notification, validated against this parameter's own limits.
    MutableIntRangeParam& operator=(std::int32_t value);

    std::int32_t getMin() const override { return m_minValue; }
    std::int32_t getMax() const override { return m_maxValue; }

    // A minimum above the maximum is reported, empties the parameter and returns true with
    // the limits unchanged; otherwise the minimum is stored and the value follows it.
    // Returns whether the value changed.
    bool setMin(std::int32_t minValue);
    // The mirror image of setMin.
    bool setMax(std::int32_t maxValue);

    std::unique_ptr<VParam> clone() const override;

    static std::int32_t clipIntValue(std::int32_t value, std::int32_t minValue, std::int32_t maxValue);

private:
    bool updateValue();
    bool refuseLimits(const char16_t* function, int line);

    std::int32_t m_minValue;
    std::int32_t m_maxValue;
};
