#include "Core/Model/Comms/BACnet/BacnetParamSerializer.h"

#include "Core/Model/Comms/BACnet/BacnetPropertyDeserializationVisitor.h"
#include "Core/Model/Comms/BACnet/BacnetPropertySerializationVisitor.h"
#include "Utils/Model/VParam/AbstractParam.h"

namespace BacnetParamSerializer {

void serializeParam(SendStream& stream, const AbstractParam& param, std::int32_t arrayIndex) {
    BacnetPropertySerializationVisitor visitor(stream, arrayIndex);
    // Visits take their parameter as changeable; this visitor only reads it.
    const_cast<AbstractParam&>(param).accept(static_cast<AbstractParamVisitor&>(visitor));
}

bool deserializeParam(RecvStream& stream, AbstractParam& param, std::uint8_t closingTagNumber,
                      std::vector<VParamKey>& rangeErrorKeys, std::vector<VParamKey>& changedKeys, bool apply,
                      int contextTag, const VParamKey* callerKey) {
    BacnetPropertyDeserializationVisitor visitor(stream, closingTagNumber, rangeErrorKeys, apply, contextTag,
                                                 callerKey);
    return deserializeParam(param, changedKeys, visitor);
}

bool deserializeParam(AbstractParam& param, std::vector<VParamKey>& changedKeys,
                      BacnetPropertyDeserializationVisitor& visitor) {
    param.accept(static_cast<AbstractParamVisitor&>(visitor));
    const std::vector<VParamKey>& changed = visitor.getChangedParams();
    changedKeys.insert(changedKeys.end(), changed.begin(), changed.end());
    return !changed.empty();
}

}  // namespace BacnetParamSerializer
