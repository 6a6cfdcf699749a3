#pragma once

#include <cstdint>
#include <vector>

#include "Utils/Model/VParam/Enum/StringMapper.h"

// A set of named bits shown as a comma-separated list of the names of the set bits. The
// field covers bits getMinBit() .. getMaxBit(); only bits in the valid mask are shown.
class BitFieldMapper : public StringMapper {
public:
    BitFieldMapper(const std::int32_t* stringIds, std::int32_t count, std::int32_t startingBit, std::uint32_t validMask);
    BitFieldMapper(const StringList& strings, std::int32_t startingBit, std::uint32_t validMask);
    BitFieldMapper(const BitFieldMapper&) = default;
    BitFieldMapper(BitFieldMapper&&) noexcept = default;
    BitFieldMapper& operator=(const BitFieldMapper&) = default;
    BitFieldMapper& operator=(BitFieldMapper&&) noexcept = default;
    ~BitFieldMapper() override = default;

    std::int32_t getBitCount() const { return static_cast<std::int32_t>(m_strings.size()); }
    InternationalString getBitString(std::int32_t bit) const;
    std::int32_t getMinBit() const { return m_startingBit; }
    std::int32_t getMaxBit() const { return m_startingBit + getBitCount() - 1; }
    std::uint32_t getValidMask() const { return m_validMask; }
    bool isInRange(std::int32_t bit) const { return bit >= getMinBit() && bit <= getMaxBit(); }
    bool areConsecutiveBitsSet() const;
    std::int32_t getApplicableBitCount() const;

    std::unique_ptr<StringMapper> clone() const override;
    InternationalString getString(std::int32_t value) const override;
    std::int32_t getIndexOf(std::u16string_view text) const override;
    std::int32_t getMaxFieldLength() const override;
    std::int32_t getSize() const override;
    std::int32_t getMin() const override { return 0; }
    std::int32_t getMax() const override;

private:
    void checkShape(std::int32_t count) const;
    std::uint32_t fieldMask() const;

    StringList m_strings;
    std::int32_t m_startingBit;
    std::uint32_t m_validMask;
};
