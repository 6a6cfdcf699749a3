#pragma once

#include "Utils/Model/Base/TimeType.h"

#include <cstdint>

class VParam;

// One sample of a trend: its value, time stamp, point type and range (half the width of
// the value band that a sub-sampled point stands for; 0 for a plain sample).
class DataPoint {
public:
    // The time stamp is made from the user-perceived time of the given one (0 when it is
    // empty) with daylight-saving offset 0 and milliseconds 0.
    DataPoint(const TimeType& time, double value, std::uint16_t pointType);
    // The value is read from a parameter that holds one (bool 1 or 0, double, integer kinds)
    // and raised to 0 when negative; an empty parameter is a broken precondition and gives 0.
    DataPoint(const TimeType& time, VParam& param, std::uint16_t pointType);

    double getValue() const { return m_value; }
    const TimeType& getTime() const { return m_time; }
    std::uint16_t getPointType() const { return m_pointType; }
    float getRange() const { return m_range; }
    void setRange(float range) { m_range = range; }
    // Makes the point break the trend line (type 129), unless its type breaks it already.
    void markAsBreak();

    // Whether a point of this type breaks the trend line: the types 2, 8, 32, 64 and 129.
    static bool doesPointTypeGenerateBreak(std::uint16_t pointType);

private:
    double m_value;
    TimeType m_time;
    std::uint16_t m_pointType;
    float m_range = 0.0f;
};
