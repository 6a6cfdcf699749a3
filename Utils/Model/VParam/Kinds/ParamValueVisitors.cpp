#include "Utils/Model/VParam/Kinds/ParamValueVisitors.h"

#include <cmath>
#include <limits>

#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/Math/DataPoint.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/DoubleParam.h"
#include "Utils/Model/Base/TimeType.h"

void ParamNumberVisitor::visitBoolParam(BoolParam& param) { m_data = param.getValue() ? 1.0 : 0.0; }

void ParamNumberVisitor::visitDoubleParam(DoubleParam& param) { m_data = param.getValue(); }

void ParamNumberVisitor::visitIntegerParam(IntegerParam& param) { m_data = param.getValue(); }

void DataPointVisitor::visitVParam(VParam&) { VAssertDoAssertion(u"DataPointVisitor::visitVParam", __LINE__, "false"); }

DataPoint makeDataPoint(const TimeType& time, VParam& param, std::uint16_t pointType) {
    double value = 0.0;
    if (param.isEmpty()) {
        VAssertDoAssertion(u"DataPoint::DataPoint", __LINE__, "!dataType.isEmpty()");
    } else {
        DataPointVisitor visitor;
        param.accept(visitor);
        value = visitor.getData();
    }
    return DataPoint(time, value < 0.0 ? 0.0 : value, pointType);
}

bool DataToDoubleVisitor::updateData(VParam& param, double& data) {
    m_success = true;
    try {
        param.accept(*this);
    } catch (const BaseException&) {
        m_success = false;
    }
    data = m_data;
    return m_success;
}

void DataToDoubleVisitor::visitVParam(VParam&) {
    VAssertDoAssertion(u"DataToDoubleVisitor::visitVParam", __LINE__, "false");
    m_success = false;
}

bool DoubleToDataVisitor::updateParam(VParam& param, double data) {
    m_success = true;
    m_data = data;
    try {
        param.accept(*this);
    } catch (const BaseException&) {
        m_success = false;
    }
    return m_success;
}

void DoubleToDataVisitor::visitBoolParam(BoolParam& param) { (void)param.setValue(m_data > 0.5, true); }

void DoubleToDataVisitor::visitDoubleParam(DoubleParam& param) { (void)param.setValue(m_data, true); }

void DoubleToDataVisitor::visitIntegerParam(IntegerParam& param) {
    // A number that no 32-bit integer holds (or not a number) cannot be converted: the
    // cast would be undefined.
    const double whole = std::trunc(m_data);
    if (!(whole >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
          whole <= static_cast<double>(std::numeric_limits<std::int32_t>::max()))) {
        m_success = false;
        return;
    }
    (void)param.setValue(static_cast<std::int32_t>(whole), true);
}

void DoubleToDataVisitor::visitVParam(VParam&) {
    VAssertDoAssertion(u"DoubleToDataVisitor::visitVParam", __LINE__, "false");
    m_success = false;
}
