#pragma once

#include "Core/Model/Devices/Serialization/PrimitiveSerialization.h"
#include "Core/Model/Devices/Serialization/TPrimitiveSerializer.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"

// An integer field of T's width for any integer-like parameter (see IntFromDataType).
// A value outside T's range is refused, never cut to the field's low-order bytes. Reading
// sign-extends the signed types and zero-extends the narrow unsigned ones; an unsigned
// 32-bit value above 2147483647 arrives as the negative int of the same bits.
template <class T>
class TPrimitiveIntegerSerializer : public TPrimitiveSerializer<T> {
public:
    bool updateData(T& out, const AbstractParam& param) const override {
        const char* typeName = getTypeName();
        const std::int32_t value = PrimitiveSerialization::intFromParam(param, sizeof(T), typeName);
        if (!PrimitiveSerialization::checkIntegerInRange(value, sizeof(T), typeName)) {
            return false;
        }
        out = static_cast<T>(value);
        return true;
    }

    bool updateParam(const T& in, AbstractParam& param) const override {
        return PrimitiveSerialization::paramFromInt(static_cast<std::int32_t>(in), param);
    }

    // The C name of T; a 'u' in it makes the range check unsigned.
    virtual const char* getTypeName() const = 0;

protected:
    TPrimitiveIntegerSerializer() : TPrimitiveSerializer<T>(IntegerParam::getUnassociatedIntegerParamInfo()) {}
};

// The six integer fields, each with its registry name and C type name.
template <class T, const char16_t* Name, const char* TypeName>
class IntegerSerializer final : public TPrimitiveIntegerSerializer<T> {
public:
    const char16_t* getName() const override { return Name; }
    const char* getTypeName() const override { return TypeName; }
};

namespace integer_serializer_names {
inline constexpr char16_t kUInt8[] = u"UINT8";
inline constexpr char16_t kUInt16[] = u"UINT16";
inline constexpr char16_t kUInt32[] = u"UINT32";
inline constexpr char16_t kInt8[] = u"INT8";
inline constexpr char16_t kInt16[] = u"INT16";
inline constexpr char16_t kInt32[] = u"INT32";
inline constexpr char kUnsignedChar[] = "unsigned char";
inline constexpr char kUnsignedShort[] = "unsigned short";
inline constexpr char kUnsignedInt[] = "unsigned int";
inline constexpr char kChar[] = "char";
inline constexpr char kShort[] = "short";
inline constexpr char kInt[] = "int";
}  // namespace integer_serializer_names

using UInt8Serializer =
    IntegerSerializer<unsigned char, integer_serializer_names::kUInt8, integer_serializer_names::kUnsignedChar>;
using UInt16Serializer =
    IntegerSerializer<unsigned short, integer_serializer_names::kUInt16, integer_serializer_names::kUnsignedShort>;
using UInt32Serializer =
    IntegerSerializer<unsigned int, integer_serializer_names::kUInt32, integer_serializer_names::kUnsignedInt>;
using Int8Serializer = IntegerSerializer<signed char, integer_serializer_names::kInt8, integer_serializer_names::kChar>;
using Int16Serializer = IntegerSerializer<short, integer_serializer_names::kInt16, integer_serializer_names::kShort>;
using Int32Serializer = IntegerSerializer<int, integer_serializer_names::kInt32, integer_serializer_names::kInt>;
