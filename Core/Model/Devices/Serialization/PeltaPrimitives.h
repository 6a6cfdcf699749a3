#pragma once

#include <cstdint>

class RecvStream;
class SendStream;

// Single device fields that message structures read and write one at a time. Each holds
// one value and travels as that value's raw little-endian bytes, with no padding.
struct PeltaPrimitiveU16 {
    std::uint16_t value = 0;
};

struct PeltaPrimitiveS16 {
    std::int16_t value = 0;
};

struct PeltaPrimitiveS32 {
    std::int32_t value = 0;
};

// A 32-bit IEEE float.
struct PeltaPrimitiveF {
    float value = 0.0F;
};

SendStream& operator<<(SendStream& stream, const PeltaPrimitiveU16& field);
SendStream& operator<<(SendStream& stream, const PeltaPrimitiveS16& field);
SendStream& operator<<(SendStream& stream, const PeltaPrimitiveS32& field);
SendStream& operator<<(SendStream& stream, const PeltaPrimitiveF& field);
RecvStream& operator>>(RecvStream& stream, PeltaPrimitiveU16& field);
RecvStream& operator>>(RecvStream& stream, PeltaPrimitiveS16& field);
RecvStream& operator>>(RecvStream& stream, PeltaPrimitiveS32& field);
RecvStream& operator>>(RecvStream& stream, PeltaPrimitiveF& field);
