#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Constants and little-endian field access of the compound file format.
namespace Cfb {

inline constexpr std::uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
inline constexpr std::size_t headerSize = 512;
inline constexpr std::size_t directoryEntrySize = 128;
inline constexpr std::size_t headerDifatCount = 109;
inline constexpr std::uint32_t miniSectorSize = 64;
inline constexpr std::uint32_t miniStreamCutoff = 4096;

inline constexpr std::uint32_t maxRegularSector = 0xFFFFFFFA;
inline constexpr std::uint32_t difatSector = 0xFFFFFFFC;
inline constexpr std::uint32_t fatSector = 0xFFFFFFFD;
inline constexpr std::uint32_t endOfChain = 0xFFFFFFFE;
inline constexpr std::uint32_t freeSector = 0xFFFFFFFF;
inline constexpr std::uint32_t noStream = 0xFFFFFFFF;

// Directory entry object types.
inline constexpr std::uint8_t typeUnallocated = 0;
inline constexpr std::uint8_t typeStorage = 1;
inline constexpr std::uint8_t typeStream = 2;
inline constexpr std::uint8_t typeRoot = 5;
inline constexpr std::uint8_t colourRed = 0;
inline constexpr std::uint8_t colourBlack = 1;

inline std::uint16_t readU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t readU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::uint64_t readU64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(readU32(p)) | (static_cast<std::uint64_t>(readU32(p + 4)) << 32);
}

inline void writeU16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void writeU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

inline void writeU64(std::uint8_t* p, std::uint64_t v) {
    writeU32(p, static_cast<std::uint32_t>(v));
    writeU32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

}  // namespace Cfb
