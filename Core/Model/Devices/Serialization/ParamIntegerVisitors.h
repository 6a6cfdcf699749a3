#pragma once

#include "Utils/Model/VParam/VParamVisitor.h"

#include <cstdint>

// Turns any integer-like parameter into an int: an address gives its lowest element, a
// boolean 1 or 0, an integer its value (0 when empty). The visitor base routes durations,
// times of day, IP addresses and enumerations to the integer visit. Other kinds match
// nothing: that is reported and gives 0. A short-lived local.
class IntFromDataType : public VParamVisitor {
public:
    std::int32_t convert(VParam& param);

    void visitAddressParam(BaseAddressParam& param) override;
    void visitBoolParam(BoolParam& param) override;
    void visitIntegerParam(IntegerParam& param) override;

private:
    void store(std::int32_t value);

    bool m_isValueSet = false;
    std::int32_t m_value = 0;
};

// Stores an int into an integer-like parameter: a boolean takes value != 0, an integer
// (and every kind routed to it) the value, a double the value as a double, and a non-empty
// address the value as the sub-address at its lowest level. convert returns whether a
// visit stored anything; the assignment's BaseException passes through. A short-lived local.
class DataTypeFromInt : public VParamVisitor {
public:
    bool convert(VParam& param, std::int32_t value);

    void visitAddressParam(BaseAddressParam& param) override;
    void visitBoolParam(BoolParam& param) override;
    void visitIntegerParam(IntegerParam& param) override;
    void visitDoubleParam(DoubleParam& param) override;

private:
    std::int32_t m_value = 0;
    bool m_isStored = false;
};
