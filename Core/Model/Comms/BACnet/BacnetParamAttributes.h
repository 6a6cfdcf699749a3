#pragma once

#include "Utils/Model/VParam/VParamInfo.h"

// The attribute bits of a parameter info that say how a parameter travels as a BACnet
// property value, beside the general attributes that VParamInfo names.
namespace BacnetParamAttributes {

// An unsigned parameter that holds a BACnet object identifier.
constexpr auto BacnetObjectIdType = static_cast<VParamInfo::ParamAttribute>(11);
// An unsigned parameter that is carried as a BACnet enumerated value.
constexpr auto BacnetEnumeratedType = static_cast<VParamInfo::ParamAttribute>(12);
// On the contained info of an array: the array is always written whole, whatever array
// index is asked for.
constexpr auto BacnetWholeArrayType = static_cast<VParamInfo::ParamAttribute>(13);

}  // namespace BacnetParamAttributes
