#pragma once

#include <cstdint>
#include <memory>

#include "Utils/Model/VParam/TParam.h"

class DoubleFormatter;
class DoubleParamInfo;

// A real-valued setting or reading. Values are checked against the limits with the
// formatter's tolerance (half a unit of the last decimal shown) and stored unchanged;
// two parameters are equal when their values differ by at most 100 * 2^-23.
class DoubleParam : public TEParam<double> {
public:
    static constexpr double kEqualityTolerance = 100.0 / 8388608.0;  // 100 * 2^-23

    DoubleParam(const DoubleParamInfo& info, double value);
    DoubleParam(const DoubleParam& other);
    DoubleParam& operator=(const DoubleParam& other);
    DoubleParam& operator=(double value);
    ~DoubleParam() override = default;

    InternationalString toString() const override;
    std::unique_ptr<VParam> clone() const override;
    using VParam::operator==;
    bool operator==(const VParam& other) const override;
    bool operator==(const DoubleParam& other) const;
    bool operator==(double value) const;
    bool fromString(const char16_t* text) override;
    int getMaxFieldLength() const override;
    bool resetToInitialValue() override;
    using VParam::accept;
    void accept(VParamVisitor& visitor) override;
    bool isValid(const double& value) const override;
    void validateValue(const double& value) const override;
    bool setValue(const double& value, bool notify) override;

    virtual const DoubleFormatter& getFormatter() const;
    virtual double getMin() const;
    virtual double getMax() const;

    static double doubleFromString(const char16_t* text);
    static InternationalString stringFromDouble(double value);
    static const DoubleParamInfo& getUnassociatedDoubleParamInfo();

protected:
    // Derived analogue parameters convert a value here before it is stored or compared.
    virtual double toValue(double value) const { return value; }

private:
    const DoubleParamInfo& doubleInfo() const;
};
