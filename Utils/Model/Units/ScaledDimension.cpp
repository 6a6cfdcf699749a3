#include "Utils/Model/Units/ScaledDimension.h"

#include "Utils/Model/Base/VAssert.h"

ScaledDimension::ScaledDimension(Dimension dimension, int stdDecimalPointCount)
    : m_dimension(dimension), m_stdDecimalPointCount(stdDecimalPointCount) {
    if (m_stdDecimalPointCount < -1) {
        VAssertDoAssertion(u"ScaledDimension::ScaledDimension", __LINE__, "m_stdDecimalPointCount >= -1");
    }
}

const ScaledDimension ScaledDimension::FlowRate0(FlowRate, 0);
const ScaledDimension ScaledDimension::FlowRate1(FlowRate, 1);
const ScaledDimension ScaledDimension::FlowRate2(FlowRate, 2);
const ScaledDimension ScaledDimension::HiResPartsPerBillion(PartsPerBillion, 1);
const ScaledDimension ScaledDimension::HiResPartsPerMillion(PartsPerMillion, 1);
const ScaledDimension ScaledDimension::HiResPercentVolume(PercentVolume, 2);
const ScaledDimension ScaledDimension::HiResTemperature(Temperature, 2);
const ScaledDimension ScaledDimension::Percent0(Percent, 0);
const ScaledDimension ScaledDimension::PercentFlow2(PercentFlow, 2);
const ScaledDimension ScaledDimension::PseudoLinearObscurationHD(PseudoLinearObscuration, 4);
