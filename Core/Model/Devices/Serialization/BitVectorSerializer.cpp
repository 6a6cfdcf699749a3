#include "Core/Model/Devices/Serialization/BitVectorSerializer.h"

#include "Core/Model/Devices/Serialization/FieldBytes.h"
#include "Core/Model/Devices/Serialization/ParamKindCasts.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/Kinds/BitVectorParam.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// A field of more bits than a vector parameter can count is a broken schema.
constexpr unsigned kMaxLength = 0x7FFFFFF8U;

}  // namespace

BitVectorSerializer::BitVectorSerializer(unsigned length)
    : m_length(length), m_name(u"BITS" + InternationalString::fromUtf8(std::to_string(length))) {
    if (m_length > kMaxLength) {
        VAssertDoAssertion(u"BitVectorSerializer::BitVectorSerializer", __LINE__, "length <= 0x7FFFFFF8");
        m_length = kMaxLength;
    }
}

bool BitVectorSerializer::serializeParam(SendStream& stream, const AbstractParam& param, bool /*flag*/) const {
    const auto* vector = kindCast<BitVectorParam>(param);
    if (vector == nullptr) {
        return false;
    }
    const BitVectorParam::Bits& bits = vector->getValue();
    if (bits.size() != m_length) {
        VAssertDoAssertion(u"BitVectorSerializer::serializeParam", __LINE__, "bits.size() == m_length");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(getSizeOf()), 0);
    const std::size_t present = std::min<std::size_t>(bits.size(), m_length);
    for (std::size_t i = 0; i < present; ++i) {
        if (bits[i]) {
            bytes[i / 8] = static_cast<std::uint8_t>(bytes[i / 8] | (1U << (i % 8)));
        }
    }
    stream.appendPrimitive(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return true;
}

bool BitVectorSerializer::deserializeParam(RecvStream& stream, AbstractParam& param) const {
    auto* vector = kindCast<BitVectorParam>(param);
    if (vector == nullptr) {
        return false;
    }
    const std::optional<StreamBytes> bytes = takeFieldBytes(stream, static_cast<std::size_t>(getSizeOf()));
    if (!bytes) {
        return false;
    }
    BitVectorParam::Bits bits(m_length, false);
    for (std::size_t i = 0; i < bits.size(); ++i) {
        bits[i] = (((*bytes)[i / 8] >> (i % 8)) & 1U) != 0;
    }
    try {
        vector->setValue(bits);
    } catch (const BaseException&) {
        return false;
    }
    return true;
}
