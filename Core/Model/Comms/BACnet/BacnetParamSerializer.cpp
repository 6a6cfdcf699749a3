#include "Core/Model/Comms/BACnet/BacnetParamSerializer.h"

#include "Core/Model/Comms/BACnet/BacnetPropertySerializationVisitor.h"
#include "Utils/Model/VParam/AbstractParam.h"

namespace BacnetParamSerializer {

void serializeParam(SendStream& stream, const AbstractParam& param, std::int32_t arrayIndex) {
    BacnetPropertySerializationVisitor visitor(stream, arrayIndex);
    // Visits take their parameter as changeable; this visitor only reads it.
    const_cast<AbstractParam&>(param).accept(static_cast<AbstractParamVisitor&>(visitor));
}

}  // namespace BacnetParamSerializer
