#pragma once

#include <cstdint>
#include <memory>

#include "Utils/Model/Units/ScaledDimension.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"

class AnalogParamInfo;
class FlooredAnalogParamInfo;

// A measured value: every value set is rounded to the scaling of its dimension (halves
// away from zero), and the text carries the unit of the current system of units.
class AnalogParam : public DoubleParam {
public:
    AnalogParam(const AnalogParamInfo& info, double value);
    AnalogParam(const AnalogParam&) = default;
    AnalogParam& operator=(const AnalogParam&) = default;
    using DoubleParam::operator=;

    virtual const ScaledDimension& getDimension() const;

    // Empty when empty; the double text for a dimensionless value; else the units text.
    InternationalString toString() const override;
    std::unique_ptr<VParam> clone() const override;

    // The units manager's text of the value, a blank and the unit text when the
    // dimension has one.
    static InternationalString stringFromAnalogValue(double value, const ScaledDimension& dimension);
    // The value rounded to 1/scaling, halves away from zero; a scaling of 1 or less
    // leaves it, and so does a product too large for whole steps to mean anything.
    static double roundToScaling(double value, std::int64_t scaling);

protected:
    double toValue(double value) const override;
    std::int64_t getScaling() const;

private:
    const AnalogParamInfo& analogInfo() const;
};

// An analog value that cannot go below zero (negative values become 0) and shows its
// description's caption while it has no value.
class FlooredAnalogParam : public AnalogParam {
public:
    FlooredAnalogParam(const FlooredAnalogParamInfo& info, double value);
    FlooredAnalogParam(const FlooredAnalogParam&) = default;
    FlooredAnalogParam& operator=(const FlooredAnalogParam&) = default;
    using DoubleParam::operator=;

    InternationalString toString() const override;
    std::unique_ptr<VParam> clone() const override;

protected:
    double toValue(double value) const override;
};
