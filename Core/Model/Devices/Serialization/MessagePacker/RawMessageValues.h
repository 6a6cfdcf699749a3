#pragma once

#include "Utils/Model/Streams/WireStructs.h"

#include <array>
#include <cstdint>

// Raw field values of device messages, as the family packers place them into their wire
// structures; the wire byte order belongs to each family's protocol, so these hold values
// rather than bytes. The time, version and address structures are the streams' own.

// A PIN as four 4-bit digits, the first digit in the top nibble; 0xF is a blank.
using VPIN = std::uint16_t;

// A 24-bit node id, most significant byte first.
using VNodeId = std::array<std::uint8_t, 3>;
