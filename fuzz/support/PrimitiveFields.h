#pragma once

#include "Core/Model/Devices/Serialization/PrimitiveSerializer.h"
#include "Utils/Model/Streams/VStream.h"
#include "Utils/Model/VParam/Kinds/BitVectorParam.h"
#include "Utils/Model/VParam/Time/DateOnlyParamInfo.h"

#include <memory>
#include <vector>

namespace orv::fuzz {

// The primitive fields the primitive-serializer target reads (its first input byte picks
// one), each with a fresh parameter of the kind it fills, made once: the registry's own
// serializers and sized variants of the kinds the plug-ins add.
class PrimitiveFields {
public:
    struct Field {
        const PrimitiveSerializer* serializer;
        // What the field writes back after reading `bytes` (its size): the same bytes,
        // except where several byte forms read as one value.
        StreamBytes (*canonical)(const StreamBytes& bytes);
        std::unique_ptr<VParam> (*createParam)(const PrimitiveFields& fields);
        // A narrow text keeps a zero byte after it, so a text read from a full field
        // (which a device may send) is refused on the way back, never cut.
        bool refusesFullText = false;
    };

    static const PrimitiveFields& get();

    std::vector<Field> fields;

    const BitVectorParamInfo& bitsInfo(unsigned count) const;
    DateOnlyParamInfo dates{800, 0, 0, u"Day", false, false, true, false};

private:
    PrimitiveFields();

    std::vector<std::unique_ptr<PrimitiveSerializer>> m_ownSerializers;
    BitVectorParamInfo m_bits10{801, 0, 0, 10, u"Bits10", false, false};
    BitVectorParamInfo m_bits256{802, 0, 0, 256, u"Bits256", false, false};
};

}  // namespace orv::fuzz
