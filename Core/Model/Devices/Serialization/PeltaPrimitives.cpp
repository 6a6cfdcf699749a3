#include "Core/Model/Devices/Serialization/PeltaPrimitives.h"

#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"

SendStream& operator<<(SendStream& stream, const PeltaPrimitiveU16& field) {
    return stream << field.value;
}

SendStream& operator<<(SendStream& stream, const PeltaPrimitiveS16& field) {
    return stream << field.value;
}

SendStream& operator<<(SendStream& stream, const PeltaPrimitiveS32& field) {
    return stream << field.value;
}

SendStream& operator<<(SendStream& stream, const PeltaPrimitiveF& field) {
    return stream << field.value;
}

RecvStream& operator>>(RecvStream& stream, PeltaPrimitiveU16& field) {
    return stream >> field.value;
}

RecvStream& operator>>(RecvStream& stream, PeltaPrimitiveS16& field) {
    return stream >> field.value;
}

RecvStream& operator>>(RecvStream& stream, PeltaPrimitiveS32& field) {
    return stream >> field.value;
}

RecvStream& operator>>(RecvStream& stream, PeltaPrimitiveF& field) {
    return stream >> field.value;
}
