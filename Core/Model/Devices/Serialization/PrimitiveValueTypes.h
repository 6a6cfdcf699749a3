#pragma once

#include <cstdint>

// The small fixed-size values of device messages.
//
// VFIXED: a signed fixed-point count; its meaning is count / scale, the scale (a power of
//   ten) being the field's, not the value's.
// VDATE:  days since 1 January 1990 (day 0 is that date).
// VTIME:  units of two seconds, either since midnight (0 to 43199) or of a duration.
using VFIXED = std::int16_t;
using VDATE = std::uint16_t;
using VTIME = std::uint16_t;
