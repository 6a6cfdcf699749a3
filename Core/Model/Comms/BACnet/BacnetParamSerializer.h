#pragma once

#include "Utils/Model/Base/VParamKey.h"

#include <cstdint>
#include <vector>

class AbstractParam;
class BacnetPropertyDeserializationVisitor;
class RecvStream;
class SendStream;

// Parameters as BACnet property values.
namespace BacnetParamSerializer {

// Writes the parameter as the value of a property (without the enclosing tags), or, for
// an array, its element arrayIndex (from 1), its number of elements (0) or all of it (-1).
// Raises BacnetSerializationException with the error that the reply is to carry when
// the index does not fit the parameter.
void serializeParam(SendStream& stream, const AbstractParam& param, std::int32_t arrayIndex);

// Reads a received property value into the parameter (an array up to the closing tag of
// that number); the keys of the parameters it changed are appended to changedKeys, those
// of values out of range to rangeErrorKeys. With apply off the value is only read past.
// contextTag: the context tag of every value, or -1 for application-tagged values;
// callerKey (may be null): the full key of the parameter. True when a key changed.
bool deserializeParam(RecvStream& stream, AbstractParam& param, std::uint8_t closingTagNumber,
                      std::vector<VParamKey>& rangeErrorKeys, std::vector<VParamKey>& changedKeys, bool apply,
                      int contextTag, const VParamKey* callerKey);
// The same with a visitor the caller made (of a kind of its own).
bool deserializeParam(AbstractParam& param, std::vector<VParamKey>& changedKeys,
                      BacnetPropertyDeserializationVisitor& visitor);

}  // namespace BacnetParamSerializer
