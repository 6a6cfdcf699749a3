#pragma once

#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"

#include <array>
#include <cstdint>

// BACnet puts every multi-octet field on the wire most significant octet first. These
// write and read such fields octet by octet, so the order holds whatever byte order the
// stream itself gives its own primitives.
namespace BacnetOctets {

inline void appendBigEndian(SendStream& stream, std::uint64_t value, unsigned octets) {
    std::array<std::uint8_t, 8> bytes{};
    for (unsigned i = 0; i < octets; ++i) {
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * (octets - 1 - i)));
    }
    stream.appendData(bytes.data(), octets);
}

inline std::uint8_t readOctet(RecvStream& stream) {
    std::uint8_t octet = 0;
    stream >> octet;
    return octet;
}

// Reads one octet at a time: a stream that reorders multi-octet reads cannot turn them.
inline std::uint64_t readBigEndian(RecvStream& stream, unsigned octets) {
    std::uint64_t value = 0;
    for (unsigned i = 0; i < octets; ++i) {
        value = (value << 8) | readOctet(stream);
    }
    return value;
}

}  // namespace BacnetOctets
