#pragma once

#include <cstdint>

class SendStream;
class RecvStream;

// Plain wire structures of the device messages. Their fields are written one by one in
// declaration order with exactly these widths.

// A time stamp on the wire: seconds, then the daylight-saving offset.
struct v_time {
    std::uint32_t seconds = 0;
    std::int16_t dstOffset = 0;
};

// A version on the wire: major, minor, then the 16-bit patch.
struct v_version {
    std::uint8_t versionMajor = 0;
    std::uint8_t versionMinor = 0;
    std::uint16_t versionPatch = 0;
};

// The address field of the comms message header: the level byte (low nibble the lowest
// level present, high nibble the highest), the 16-bit sub-addresses of levels 0 and 1,
// and the 8-bit sub-addresses of levels 2 to 4.
struct v_address {
    std::uint8_t levels = 0;
    std::uint16_t level0 = 0;
    std::uint16_t level1 = 0;
    std::uint8_t level2 = 0;
    std::uint8_t level3 = 0;
    std::uint8_t level4 = 0;
};

SendStream& operator<<(SendStream& stream, const v_time& value);
SendStream& operator<<(SendStream& stream, const v_version& value);
SendStream& operator<<(SendStream& stream, const v_address& value);
RecvStream& operator>>(RecvStream& stream, v_time& value);
RecvStream& operator>>(RecvStream& stream, v_version& value);
RecvStream& operator>>(RecvStream& stream, v_address& value);
