#pragma once

#include "Utils/Model/Units/Dimension.h"

// A dimension with the decimal-point count of its standard form; -1 stands for the
// dimension's first formatter.
class ScaledDimension {
public:
    ScaledDimension(Dimension dimension, int stdDecimalPointCount);

    Dimension getDimension() const { return m_dimension; }
    int getStdDecimalPointCount() const { return m_stdDecimalPointCount; }
    bool operator==(const ScaledDimension& rhs) const {
        return m_dimension == rhs.m_dimension && m_stdDecimalPointCount == rhs.m_stdDecimalPointCount;
    }
    bool operator!=(const ScaledDimension& rhs) const { return !(*this == rhs); }

    static const ScaledDimension FlowRate0;
    static const ScaledDimension FlowRate1;
    static const ScaledDimension FlowRate2;
    static const ScaledDimension HiResPartsPerBillion;
    static const ScaledDimension HiResPartsPerMillion;
    static const ScaledDimension HiResPercentVolume;
    static const ScaledDimension HiResTemperature;
    static const ScaledDimension Percent0;
    static const ScaledDimension PercentFlow2;
    static const ScaledDimension PseudoLinearObscurationHD;

private:
    Dimension m_dimension;
    int m_stdDecimalPointCount;
};
