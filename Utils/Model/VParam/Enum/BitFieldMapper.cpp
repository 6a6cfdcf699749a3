#include "Utils/Model/VParam/Enum/BitFieldMapper.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Enum/MapperSupport.h"

namespace {
constexpr std::int32_t kMaxBits = 32;
}

BitFieldMapper::BitFieldMapper(const std::int32_t* stringIds, std::int32_t count, std::int32_t startingBit,
                               std::uint32_t validMask)
    : m_startingBit(startingBit), m_validMask(validMask) {
    checkShape(stringIds == nullptr ? 0 : count);
    m_strings.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        m_strings.push_back(loadMapperString(stringIds[i]));
        if (m_strings.back().empty()) {
            VAssertDoAssertion(u"BitFieldMapper::BitFieldMapper", __LINE__, "!m_strings[i].empty()");
        }
    }
}

BitFieldMapper::BitFieldMapper(const StringList& strings, std::int32_t startingBit, std::uint32_t validMask)
    : m_strings(strings), m_startingBit(startingBit), m_validMask(validMask) {
    checkShape(static_cast<std::int32_t>(strings.size()));
}

// The field must hold at least one bit and fit in 32 bits. A negative starting bit is
// refused as well: no shift below bit 0 exists.
void BitFieldMapper::checkShape(std::int32_t count) const {
    if (count <= 0 || m_startingBit < 0 || static_cast<std::int64_t>(m_startingBit) + count > kMaxBits) {
        raiseMapperIntegerRange("BitFieldMapper", __LINE__, 0, kMaxBits, count);
    }
}

std::uint32_t BitFieldMapper::fieldMask() const {
    const std::uint64_t bits = (std::uint64_t{1} << getBitCount()) - 1;
    return static_cast<std::uint32_t>(bits << m_startingBit);
}

InternationalString BitFieldMapper::getBitString(std::int32_t bit) const {
    return isInRange(bit) ? m_strings[static_cast<std::size_t>(bit - m_startingBit)] : InternationalString();
}

bool BitFieldMapper::areConsecutiveBitsSet() const { return (m_validMask & fieldMask()) == fieldMask(); }

std::int32_t BitFieldMapper::getApplicableBitCount() const {
    if (areConsecutiveBitsSet()) {
        return getBitCount();
    }
    std::int32_t count = 0;
    for (std::int32_t b = getMinBit(); b <= getMaxBit(); ++b) {
        if ((m_validMask >> b) & 1U) {
            ++count;
        }
    }
    return count;
}

std::unique_ptr<StringMapper> BitFieldMapper::clone() const { return std::make_unique<BitFieldMapper>(*this); }

InternationalString BitFieldMapper::getString(std::int32_t value) const {
    // Values are bit sets, read as unsigned; the bound 2^(top bit + 1) is kept in 64 bits
    // so fields that reach bit 31 are bounded too.
    const std::int64_t bound = std::int64_t{1} << (m_startingBit + getBitCount());
    const std::uint32_t bits = static_cast<std::uint32_t>(value);
    if (bits > bound) {
        raiseMapperIntegerRange("BitFieldMapper", __LINE__, 0,
                                static_cast<std::int32_t>(std::min<std::int64_t>(bound, INT32_MAX)), value);
    }
    InternationalString text;
    for (std::int32_t b = getMinBit(); b <= getMaxBit(); ++b) {
        const std::uint32_t flag = std::uint32_t{1} << b;
        if ((bits & flag) && (m_validMask & flag)) {
            if (!text.empty()) {
                text += u',';
            }
            text += m_strings[static_cast<std::size_t>(b - m_startingBit)];
        }
    }
    return text;
}

std::int32_t BitFieldMapper::getIndexOf(std::u16string_view text) const {
    std::uint32_t value = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(u',', start);
        const std::size_t stop = comma == std::u16string_view::npos ? text.size() : comma;
        const std::u16string_view piece = text.substr(start, stop - start);
        if (!piece.empty()) {
            for (std::size_t i = 0; i < m_strings.size(); ++i) {
                if (m_strings[i] == piece) {
                    value |= std::uint32_t{1} << (m_startingBit + static_cast<std::int32_t>(i));
                    break;
                }
            }
        }
        start = stop + 1;
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t BitFieldMapper::getMaxFieldLength() const {
    std::int32_t length = getBitCount() - 1;
    for (const auto& s : m_strings) {
        length += static_cast<std::int32_t>(s.size());
    }
    return length;
}

std::int32_t BitFieldMapper::getMax() const { return static_cast<std::int32_t>(fieldMask()); }

std::int32_t BitFieldMapper::getSize() const {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(getMax()) - getMin() + 1);
}
