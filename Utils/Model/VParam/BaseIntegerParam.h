#pragma once

#include <cstdint>

// How code reads any integer-valued parameter, signed or unsigned, as a 32-bit long.
class BaseIntegerParam {
public:
    virtual std::int32_t getValueAsLong() const = 0;

protected:
    BaseIntegerParam() = default;
    BaseIntegerParam(const BaseIntegerParam&) = default;
    BaseIntegerParam& operator=(const BaseIntegerParam&) = default;
    // Never deleted through this interface.
    ~BaseIntegerParam() = default;
};
