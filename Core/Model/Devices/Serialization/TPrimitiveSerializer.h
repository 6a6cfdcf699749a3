#pragma once

#include "Core/Model/Devices/Serialization/PrimitiveSerializer.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/RecvStreamException.h"
#include "Utils/Model/Streams/SendStream.h"

// A serializer of one value of type T, written with the stream's own operator for T (raw,
// little-endian, sizeof(T) bytes; a bool as one byte 0 or 1, read as true when not zero).
// A derived class says how the value comes out of a parameter and goes back in.
template <class T>
class TPrimitiveSerializer : public PrimitiveSerializer {
public:
    int getSizeOf() const override { return static_cast<int>(sizeof(T)); }

    bool serializeParam(SendStream& stream, const AbstractParam& param, bool /*flag*/) const override {
        T value{};
        if (!updateData(value, param)) {
            return false;
        }
        stream << value;
        return true;
    }

    bool deserializeParam(RecvStream& stream, AbstractParam& param) const override {
        T value{};
        try {
            stream >> value;
        } catch (const RecvStreamException&) {
            // A failed primitive read consumes nothing and leaves the parameter alone.
            return false;
        }
        return updateParam(value, param);
    }

    // Takes the value out of the parameter; false when the parameter is of another kind or
    // its value does not fit T's field.
    virtual bool updateData(T& out, const AbstractParam& param) const = 0;
    // Stores the value into the parameter; false when the parameter refuses it.
    virtual bool updateParam(const T& in, AbstractParam& param) const = 0;

protected:
    using PrimitiveSerializer::PrimitiveSerializer;
};
