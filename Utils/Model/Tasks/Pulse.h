#pragma once

#include <cstdint>

// One step of a blink pattern: how long the indication is lit, then how long it is dark,
// in milliseconds.
struct Pulse {
    std::int32_t onTime = 0;
    std::int32_t offTime = 0;

    // Never lit: a pattern starting with such a pulse leaves its control inactive.
    bool isDark() const { return onTime <= 0; }
    // Lit without blinking: no timer runs while it is the current pulse.
    bool isSteady() const { return onTime > 0 && offTime <= 0; }

    friend bool operator==(const Pulse&, const Pulse&) = default;
};
