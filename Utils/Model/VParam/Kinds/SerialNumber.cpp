#include "Utils/Model/VParam/Kinds/SerialNumber.h"

#include <algorithm>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"

namespace {

constexpr std::int32_t kValueBytes = static_cast<std::int32_t>(sizeof(std::int32_t));

// A derived width outside 1..4 would reach past the 32-bit value: keep it inside.
std::int32_t streamBytes(const SerialNumber& value) {
    return std::clamp(value.getStreamSize(), 1, kValueBytes);
}

}  // namespace

std::int32_t SerialNumber::fromByteArray(const unsigned char* bytes, std::int32_t count) {
    if (count > kValueBytes) {
        VAssertDoAssertion(u"SerialNumber::fromByteArray", __LINE__, "bufferSize <= sizeof(int)");
        count = kValueBytes;
    }
    if (count <= 0 || bytes == nullptr) {
        VAssertDoAssertion(u"SerialNumber::fromByteArray", __LINE__, "bufferSize > 0");
        return 0;
    }
    std::uint32_t value = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        value = value << 8 | bytes[i];
    }
    return static_cast<std::int32_t>(value);
}

void SerialNumber::convertToByteArray(unsigned char* buffer, std::int32_t count) const {
    if (count > kValueBytes) {
        VAssertDoAssertion(u"SerialNumber::convertToByteArray", __LINE__, "bufferSize <= sizeof(m_serialNumber)");
        count = kValueBytes;
    }
    if (count <= 0 || buffer == nullptr) {
        VAssertDoAssertion(u"SerialNumber::convertToByteArray", __LINE__, "bufferSize > 0");
        return;
    }
    std::uint32_t value = static_cast<std::uint32_t>(m_serialNumber);
    for (std::int32_t i = count - 1; i >= 0; --i) {
        buffer[i] = static_cast<unsigned char>(value & 0xFFU);
        value >>= 8;
    }
}

SendStream& operator<<(SendStream& stream, const SerialNumber& value) {
    const auto raw = static_cast<std::uint32_t>(value.m_serialNumber);
    const std::int32_t count = streamBytes(value);
    for (std::int32_t i = 0; i < count; ++i) {
        stream << static_cast<std::uint8_t>(raw >> (8 * i));
    }
    return stream;
}

RecvStream& operator>>(RecvStream& stream, SerialNumber& value) {
    auto raw = static_cast<std::uint32_t>(value.m_serialNumber);
    const std::int32_t count = streamBytes(value);
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint8_t byte = 0;
        stream >> byte;
        const std::uint32_t shift = 8U * static_cast<std::uint32_t>(i);
        raw = (raw & ~(0xFFU << shift)) | static_cast<std::uint32_t>(byte) << shift;
    }
    value.m_serialNumber = static_cast<std::int32_t>(raw);
    return stream;
}
