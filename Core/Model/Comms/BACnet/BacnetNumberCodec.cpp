// The data octets of the numeric kinds: booleans, integers, reals, doubles and object
// identifiers.
#include "Core/Model/Comms/BACnet/BacnetExceptions.h"
#include "Core/Model/Comms/BACnet/BacnetOctets.h"
#include "Core/Model/Comms/BACnet/BacnetSerialization.h"

#include <bit>

namespace BacnetSerialization {

namespace {

constexpr std::uint32_t kLongestInteger = 4;

void requireIntegerLength(std::uint32_t length) {
    if (length < 1 || length > kLongestInteger) {
        ORV_THROW(BacnetEncodingException());
    }
}

}  // namespace

std::uint32_t unsignedLength(std::uint32_t value) {
    if (value <= 0xFF) {
        return 1;
    }
    if (value <= 0xFFFF) {
        return 2;
    }
    return value <= 0xFFFFFF ? 3 : 4;
}

std::uint32_t signedLength(std::int32_t value) {
    if (value >= -128 && value <= 127) {
        return 1;
    }
    if (value >= -32768 && value <= 32767) {
        return 2;
    }
    return value >= -8388608 && value <= 8388607 ? 3 : 4;
}

void encodeBoolean(SendStream& stream, bool value) {
    stream << static_cast<std::uint8_t>(value ? 1 : 0);
}

bool decodeBoolean(RecvStream& stream) {
    return BacnetOctets::readOctet(stream) != 0;
}

void encodeUnsigned(SendStream& stream, std::uint32_t value) {
    BacnetOctets::appendBigEndian(stream, value, unsignedLength(value));
}

std::uint32_t decodeUnsigned(RecvStream& stream, std::uint32_t length) {
    requireIntegerLength(length);
    return static_cast<std::uint32_t>(BacnetOctets::readBigEndian(stream, length));
}

void encodeEnumerated(SendStream& stream, std::uint32_t value) {
    encodeUnsigned(stream, value);
}

std::uint32_t decodeEnumerated(RecvStream& stream, std::uint32_t length) {
    return decodeUnsigned(stream, length);
}

void encodeSigned(SendStream& stream, std::int32_t value) {
    // The low octets of the two's complement form; the length keeps the sign bit.
    BacnetOctets::appendBigEndian(stream, static_cast<std::uint32_t>(value), signedLength(value));
}

std::int32_t decodeSigned(RecvStream& stream, std::uint32_t length) {
    requireIntegerLength(length);
    const auto raw = static_cast<std::uint32_t>(BacnetOctets::readBigEndian(stream, length));
    const std::uint32_t unusedBits = 32 - 8 * length;
    // Shifting the top bit of the value into bit 31 and back extends its sign.
    return static_cast<std::int32_t>(raw << unusedBits) >> unusedBits;
}

void encodeReal(SendStream& stream, float value) {
    BacnetOctets::appendBigEndian(stream, std::bit_cast<std::uint32_t>(value), 4);
}

float decodeReal(RecvStream& stream) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(BacnetOctets::readBigEndian(stream, 4)));
}

void encodeDouble(SendStream& stream, double value) {
    BacnetOctets::appendBigEndian(stream, std::bit_cast<std::uint64_t>(value), 8);
}

double decodeDouble(RecvStream& stream) {
    return std::bit_cast<double>(BacnetOctets::readBigEndian(stream, 8));
}

void encodeObjectId(SendStream& stream, const BacnetObjectId& id) {
    BacnetOctets::appendBigEndian(stream, id.getObjectId(), 4);
}

BacnetObjectId decodeObjectId(RecvStream& stream) {
    return BacnetObjectId(static_cast<std::uint32_t>(BacnetOctets::readBigEndian(stream, 4)));
}

}  // namespace BacnetSerialization
