#pragma once

#include <cstdint>

class AbstractParam;
class SendStream;

// Parameters as BACnet property values.
namespace BacnetParamSerializer {

// Writes the parameter as the value of a property (without the enclosing tags), or, for
// an array, its element arrayIndex (from 1), its number of elements (0) or all of it (-1).
// Raises BacnetSerializationException with the error that the reply is to carry when
// the index does not fit the parameter.
void serializeParam(SendStream& stream, const AbstractParam& param, std::int32_t arrayIndex);

}  // namespace BacnetParamSerializer
