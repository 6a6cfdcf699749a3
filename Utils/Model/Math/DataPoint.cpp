#include "Utils/Model/Math/DataPoint.h"

// Only the definition needs the parameter kinds: the header declares VParam alone, so the
// headers of the trend points and of the parameter kinds never include each other.
#include "Utils/Model/VParam/Kinds/ParamValueVisitors.h"

namespace {
constexpr std::uint16_t kBreakPointType = 129;
}  // namespace

DataPoint::DataPoint(const TimeType& time, double value, std::uint16_t pointType)
    : m_value(value), m_time(time.getUserPerceivedTime(), 0), m_pointType(pointType) {}

DataPoint::DataPoint(const TimeType& time, VParam& param, std::uint16_t pointType)
    : DataPoint(makeDataPoint(time, param, pointType)) {}

void DataPoint::markAsBreak() {
    if (!doesPointTypeGenerateBreak(m_pointType)) {
        m_pointType = kBreakPointType;
    }
}

bool DataPoint::doesPointTypeGenerateBreak(std::uint16_t pointType) {
    switch (pointType) {
    case 2:
    case 8:
    case 32:
    case 64:
    case kBreakPointType:
        return true;
    default:
        return false;
    }
}
