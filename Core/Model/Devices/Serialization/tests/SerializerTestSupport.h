#pragma once

#include "Core/Model/Devices/Serialization/PrimitiveSerializer.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"

#include <optional>

// The bytes a serializer writes for a parameter, or none when it refuses; a refusal must
// leave the stream as it was.
inline std::optional<StreamBytes> written(const PrimitiveSerializer& serializer, const AbstractParam& param) {
    SendStream stream;
    const bool accepted = serializer.serializeParam(stream, param, false);
    StreamBytes bytes;
    stream.flushTo(bytes);
    if (!accepted) {
        EXPECT_TRUE(bytes.empty()) << "a refused field left bytes behind";
        return std::nullopt;
    }
    EXPECT_EQ(bytes.size(), static_cast<std::size_t>(serializer.getSizeOf()));
    return bytes;
}

// Reads the bytes into the parameter; the stream keeps the bytes the field did not take
// (all of them when the read failed).
struct ReadResult {
    bool accepted = false;
    std::int32_t left = 0;
};

inline ReadResult readInto(const PrimitiveSerializer& serializer, const StreamBytes& bytes, AbstractParam& param) {
    RecvStream stream(bytes);
    ReadResult result;
    result.accepted = serializer.deserializeParam(stream, param);
    result.left = stream.getSize();
    return result;
}
