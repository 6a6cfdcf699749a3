#pragma once

#include <cstdint>

#include "Utils/Model/VParam/VParamVisitor.h"

class DataPoint;
class TimeType;

// The number of a parameter as trends see it: 1.0 or 0.0 for a bool, the value of a double,
// the integer value of an integer (IP-address, duration, time-of-day and enumeration
// parameters arrive as integers). What any other kind means is up to the derived visitor.
class ParamNumberVisitor : public VParamVisitor {
public:
    void visitBoolParam(BoolParam& param) override;
    void visitDoubleParam(DoubleParam& param) override;
    void visitIntegerParam(IntegerParam& param) override;

protected:
    double m_data = 0.0;
};

// The number a trend sample takes from a parameter. Any kind without a number is a broken
// precondition and leaves 0.
class DataPointVisitor : public ParamNumberVisitor {
public:
    double getData() const { return m_data; }

    void visitVParam(VParam& param) override;
};

// A trend sample from a parameter that holds a value: its number (raised to 0 when
// negative), the user-perceived time of `time`, range 0. An empty parameter is a broken
// precondition and gives the value 0.
DataPoint makeDataPoint(const TimeType& time, VParam& param, std::uint16_t pointType);

// Reads a parameter's value as a double for trend events. Kinds it cannot convert, and
// exceptions of the system thrown while reading, give false.
class DataToDoubleVisitor : public ParamNumberVisitor {
public:
    bool updateData(VParam& param, double& data);

    void visitVParam(VParam& param) override;

private:
    bool m_success = false;
};

// Sets a parameter's value from a double, with notification (so validated and, for analog
// parameters, rounded). Bools take true above 0.5; integers the number truncated toward
// zero. Kinds it cannot set, values out of range and other exceptions of the system give
// false.
class DoubleToDataVisitor : public VParamVisitor {
public:
    bool updateParam(VParam& param, double data);

    void visitBoolParam(BoolParam& param) override;
    void visitDoubleParam(DoubleParam& param) override;
    void visitIntegerParam(IntegerParam& param) override;
    void visitVParam(VParam& param) override;

private:
    double m_data = 0.0;
    bool m_success = false;
};
