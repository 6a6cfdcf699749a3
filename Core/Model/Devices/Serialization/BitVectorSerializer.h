#pragma once

#include "Core/Model/Devices/Serialization/PrimitiveSerializer.h"
#include "Utils/Model/Base/InternationalString.h"

// "BITS<n>": the n bits of a bit-vector parameter in (n + 7) / 8 bytes, bit i at bit
// position i mod 8 of byte i / 8 (bit 0 the least significant bit of the first byte); the
// unused high bits of the last byte are zero on writing and ignored on reading.
//
// A vector whose size differs from n is a broken schema: it is reported, missing bits go
// out as zero and bits beyond n are left out. A stream too short for the field reads
// nothing and gives false, as every other serializer does.
class BitVectorSerializer final : public PrimitiveSerializer {
public:
    explicit BitVectorSerializer(unsigned length);

    int getSizeOf() const override { return static_cast<int>((m_length + 7) / 8); }
    const char16_t* getName() const override { return m_name.c_str(); }
    bool serializeParam(SendStream& stream, const AbstractParam& param, bool flag) const override;
    bool deserializeParam(RecvStream& stream, AbstractParam& param) const override;

    unsigned getLength() const { return m_length; }

private:
    unsigned m_length;
    InternationalString m_name;
};
