#include "Core/Model/Devices/Serialization/FieldBytes.h"

#include "Utils/Model/Streams/RecvStream.h"

std::optional<StreamBytes> takeFieldBytes(RecvStream& stream, std::size_t size) {
    if (static_cast<std::size_t>(stream.getSize()) < size) {
        return std::nullopt;
    }
    StreamBytes bytes(size, 0);
    // Byte reads go through the stream's own read rule, as every field of a message does.
    stream.readAllOrNothing([&] {
        for (std::uint8_t& byte : bytes) {
            stream >> byte;
        }
    });
    return bytes;
}
