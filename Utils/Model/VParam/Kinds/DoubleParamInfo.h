#pragma once

#include <cstdint>
#include <memory>

#include "Utils/Model/VParam/VParamInfo.h"

class DoubleFormatter;

// Limits, initial value and formatter of a double parameter. The formatter is borrowed
// (shared instances or other static formatters); without one the default with three
// decimals is used.
class DoubleParamInfo : public VParamInfo {
public:
    DoubleParamInfo(std::uint16_t id, double initialValue, int nameId, int descriptionId,
                    const char16_t* serializationName, bool isStatus, bool isReadOnly, double minValue,
                    double maxValue, const DoubleFormatter* formatter = nullptr);
    DoubleParamInfo(std::uint16_t id, double initialValue, int nameId, int descriptionId,
                    const char16_t* serializationName, std::uint32_t attributes, double minValue, double maxValue,
                    const DoubleFormatter* formatter = nullptr);
    DoubleParamInfo(const DoubleParamInfo&) = default;
    ~DoubleParamInfo() override = default;

    double getMin() const { return m_minValue; }
    double getMax() const { return m_maxValue; }
    double getInitialValue() const { return m_initialValue; }
    bool hasSpecificFormatter() const { return m_pFormatter != nullptr; }
    virtual const DoubleFormatter& getFormatter() const;
    void setFormatter(const DoubleFormatter* formatter) { m_pFormatter = formatter; }
    double clipValue(double value) const;

    std::unique_ptr<VParamInfo> clone() const override;
    std::unique_ptr<CharValidator> createValidator() const override;
    void accept(VParamInfoVisitor& visitor) const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    DoubleParamInfo(const char* typeName, std::uint16_t id, double initialValue, int nameId, int descriptionId,
                    const char16_t* serializationName, bool isStatus, bool isReadOnly, double minValue,
                    double maxValue, const DoubleFormatter* formatter);
    DoubleParamInfo(const char* typeName, std::uint16_t id, double initialValue, int nameId, int descriptionId,
                    const char16_t* serializationName, std::uint32_t attributes, double minValue, double maxValue,
                    const DoubleFormatter* formatter);
    std::unique_ptr<VParam> createInitialParam() const override;

private:
    void checkLimits() const;

    const DoubleFormatter* m_pFormatter;
    double m_minValue;
    double m_maxValue;
    double m_initialValue;
};
