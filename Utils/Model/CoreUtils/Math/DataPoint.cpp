#include "Utils/Model/CoreUtils/Math/DataPoint.h"

DataPoint::DataPoint(const TimeType& time, double value, std::uint16_t pointType)
    : m_value(value), m_time(time.getUserPerceivedTime(), 0), m_pointType(pointType) {}

bool DataPoint::doesPointTypeGenerateBreak(std::uint16_t pointType) {
    switch (pointType) {
    case 2:
    case 8:
    case 32:
    case 64:
    case 129:
        return true;
    default:
        return false;
    }
}
