#pragma once

#include <cstdint>
#include <memory>

#include "Utils/Model/Units/ScaledDimension.h"
#include "Utils/Model/VParam/Kinds/DoubleParamInfo.h"

// The description of a measured value: a double description with a scaled dimension,
// through which the units manager gives the formatter of the current system of units, the
// unit text and the scaling (steps per unit) to which values are rounded.
class AnalogParamInfo : public DoubleParamInfo {
public:
    AnalogParamInfo(std::uint16_t id, double initialValue, const ScaledDimension& dimension, int nameId,
                    int descriptionId, const char16_t* serializationName, bool isStatus, bool isReadOnly,
                    double minValue, double maxValue, const DoubleFormatter* formatter = nullptr);
    AnalogParamInfo(std::uint16_t id, double initialValue, const ScaledDimension& dimension, int nameId,
                    int descriptionId, const char16_t* serializationName, std::uint32_t attributes, double minValue,
                    double maxValue, const DoubleFormatter* formatter = nullptr);
    AnalogParamInfo(const AnalogParamInfo&) = default;

    const ScaledDimension& getDimension() const { return m_dimension; }
    // The description's own formatter, else the units manager's for the dimension.
    const DoubleFormatter& getFormatter() const override;
    // The scaling of the units manager's formatter for the dimension (also when the
    // description has a formatter of its own).
    std::int64_t getScaling() const { return getDimensionScaling(m_dimension); }
    static std::int64_t getDimensionScaling(const ScaledDimension& dimension);
    // The dimension's name as the XML description writes it ("FlowRate").
    static const char16_t* getDimensionName(Dimension dimension);

    std::unique_ptr<VParamInfo> clone() const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    AnalogParamInfo(const char* typeName, std::uint16_t id, double initialValue, const ScaledDimension& dimension,
                    int nameId, int descriptionId, const char16_t* serializationName, bool isStatus, bool isReadOnly,
                    double minValue, double maxValue, const DoubleFormatter* formatter);
    AnalogParamInfo(const char* typeName, std::uint16_t id, double initialValue, const ScaledDimension& dimension,
                    int nameId, int descriptionId, const char16_t* serializationName, std::uint32_t attributes,
                    double minValue, double maxValue, const DoubleFormatter* formatter);
    std::unique_ptr<VParam> createInitialParam() const override;

private:
    ScaledDimension m_dimension;
};

// An analog description that cannot go below zero (range 0 to the largest double) and can
// name a text shown while its parameter has no value.
class FlooredAnalogParamInfo : public AnalogParamInfo {
public:
    // A negative initial value is reported and kept.
    FlooredAnalogParamInfo(std::uint16_t id, double initialValue, const ScaledDimension& dimension, int nameId,
                           int descriptionId, const char16_t* serializationName, bool isStatus, bool isReadOnly,
                           const DoubleFormatter* formatter, std::int32_t emptyValCaptionId);
    FlooredAnalogParamInfo(std::uint16_t id, double initialValue, const ScaledDimension& dimension, int nameId,
                           int descriptionId, const char16_t* serializationName, std::uint32_t attributes,
                           const DoubleFormatter* formatter, std::int32_t emptyValCaptionId);
    FlooredAnalogParamInfo(const FlooredAnalogParamInfo&) = default;

    // The text number shown while empty; 0 for none.
    std::int32_t getEmptyValCaptionId() const { return m_emptyValCaptionId; }

    std::unique_ptr<VParamInfo> clone() const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    std::unique_ptr<VParam> createInitialParam() const override;

private:
    void checkInitialValue() const;

    std::int32_t m_emptyValCaptionId;
};
