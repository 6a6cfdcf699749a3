#pragma once

#include <cstdint>

// The operations of the receive-stream target, one byte each in its input (taken modulo
// operationCount); an operation that takes a length takes the byte after it.
namespace orv::fuzz::stream {

enum Operation : std::uint8_t {
    readBool,
    readChar,
    readSignedChar,
    readUnsignedChar,
    readShort,
    readUnsignedShort,
    readInt,
    readUnsignedInt,
    readLong,
    readUnsignedLong,
    readLongLong,
    readUnsignedLongLong,
    readFloat,
    readDouble,
    readChar16,
    readWideChar,
    readText,
    readAString,
    readAStringData,
    readWString,
    readWStringData,
    readVersion,
    readDate,
    // Reads of several values, each one read.
    readWireTime,
    readWireVersion,
    readWireAddress,
    readTypeVer,
    readTime,
    // Looking, taking and skipping whole blocks.
    cloneBytes,
    getBytes,
    takeBytes,
    skipBytes,
    peekBytes,
    takeMark,
    rewindMark,
    arrive,
    operationCount
};

// The flags byte at the start of the input: bit 0 picks the stream that reads its numbers
// its own way; the rest is how many of the last data bytes arrive only at "arrive".
constexpr std::uint8_t swappingStream = 1;
constexpr std::uint8_t heldBackBytes(std::uint8_t count) {
    return static_cast<std::uint8_t>(count << 1);
}

}  // namespace orv::fuzz::stream
