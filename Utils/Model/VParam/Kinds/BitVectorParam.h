#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/Model/VParam/VParam.h"
#include "Utils/Model/VParam/VParamInfo.h"

// The number of bits of a bit-vector parameter.
class BitVectorParamInfo : public VParamInfo {
public:
    using Bits = std::vector<bool>;

    BitVectorParamInfo(std::uint16_t id, int nameId, int descriptionId, std::int32_t bitCount,
                       const char16_t* serializationName, bool isStatus, bool isReadOnly);
    BitVectorParamInfo(std::uint16_t id, int nameId, int descriptionId, std::int32_t bitCount,
                       const char16_t* serializationName, std::uint32_t attributes);
    BitVectorParamInfo(std::uint16_t id, int nameId, int descriptionId, const Bits& bits,
                       const char16_t* serializationName, bool isStatus, bool isReadOnly);
    BitVectorParamInfo(const BitVectorParamInfo&) = default;

    std::int32_t getSize() const { return m_bitCount; }
    // The bits a new parameter starts with; empty when the description gives none (all off).
    const Bits& getInitialBits() const { return m_initialBits; }
    // Bit i set when bit i of the mask is; at most 32 bits (a larger count is reported).
    static Bits buildBitVectorFromMask(std::uint32_t mask, std::int32_t count);
    // Bits beyond 32 are not represented.
    static std::uint32_t convertToMask(const Bits& bits);

    std::unique_ptr<VParamInfo> clone() const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    std::unique_ptr<VParam> createInitialParam() const override;

private:
    std::int32_t m_bitCount;
    Bits m_initialBits;
};

// A fixed-length row of flags (a mask of enabled channels); text "1"/"0" per bit, bit 0
// first. Empty when no bit is set.
class BitVectorParam : public VParam {
public:
    using Bits = std::vector<bool>;

    explicit BitVectorParam(const BitVectorParamInfo& info);
    BitVectorParam(const BitVectorParam& other);
    BitVectorParam& operator=(const BitVectorParam& other);
    ~BitVectorParam() override = default;

    const Bits& getValue() const { return m_bits; }
    std::int32_t getCount() const;
    bool setValue(const Bits& bits);
    bool setValue(std::uint32_t mask);
    // An index outside the vector is reported: false, nothing changes.
    bool isBitEnable(std::int32_t index) const;
    void setBitEnable(std::int32_t index, bool value);
    void shiftRight(std::int32_t numberOfBits);
    void shiftLeft(std::int32_t numberOfBits);
    void applyMask(const Bits& mask);

    InternationalString toString() const override;
    std::unique_ptr<VParam> clone() const override;
    using VParam::operator==;
    bool operator==(const VParam& other) const override;
    bool operator==(const BitVectorParam& other) const { return m_bits == other.m_bits; }
    bool operator==(const Bits& bits) const { return m_bits == bits; }
    bool operator<(const VParam& other) const override;
    bool assign(const VParam& source, bool notify) override;
    bool fromString(const char16_t* text) override;
    int getMaxFieldLength() const override { return static_cast<int>(m_bits.size()); }
    bool clear() override;
    bool isEmpty() const override { return getCount() == 0; }
    bool resetToInitialValue() override { return clear(); }
    using VParam::accept;
    void accept(VParamVisitor& visitor) override;

private:
    bool checkIndex(std::int32_t index, const char16_t* function) const;
    void shift(std::int32_t numberOfBits, bool towardsHigherIndexes, const char16_t* function);

    Bits m_bits;
};
