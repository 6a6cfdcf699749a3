#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "Platform/Registry/RegistryTypes.h"

// The in-memory contents of one registry hive and its file form.
//
// File form (all numbers little-endian, texts as UTF-16 code units):
//   8 bytes   magic "ORVHIVE" followed by a zero byte
//   u32       format version (1)
//   u32       number of keys
//   per key:  u32 path length in units, the path units ("\\" between levels, case kept),
//             u32 number of values, then per value:
//             u32 name length in units, the name units, u32 type, u32 data length, the data
//   u32       CRC-32 (zlib) of every byte before it
// Keys come parent first (the root, with the empty path, may come first of all): the
// writer writes them in the order of their folded paths, where a parent sorts before its
// children. Every length and count is checked against the bytes that remain before it is
// used; a file that fails any check, holds a key or value twice, a key before its parent
// or a key path over the limits below is refused as a whole. Reading then costs memory in
// proportion to the file: each key holds its own path and nothing is made that the file
// does not hold.
namespace orv::registry {

struct HiveKey {
    InternationalString path;                                  // normalised, case kept
    std::map<InternationalString, RegistryNamedValue> values;  // by folded name
};

// Keys by folded, normalised path. The root key of a hive has the empty path and is
// always present.
struct HiveContents {
    std::map<InternationalString, HiveKey> keys;

    HiveContents();
    // The key of that (normalised) path, created with all its ancestors when missing.
    HiveKey& createKey(const InternationalString& normalisedPath);
};

inline constexpr std::uint32_t kHiveFormatVersion = 1;
inline constexpr std::size_t kMaxKeyPathUnits = 32767;
// The Windows registry's limits on the levels of a key path and on the name of one level.
inline constexpr std::size_t kMaxKeyDepth = 512;
inline constexpr std::size_t kMaxKeyNameUnits = 255;
inline constexpr std::size_t kMaxValueNameUnits = 16383;
inline constexpr std::size_t kMaxValueDataBytes = 64u * 1024u * 1024u;

// True when a key of that (normalised) path may be stored: at most kMaxKeyPathUnits units,
// kMaxKeyDepth levels and kMaxKeyNameUnits units per level. Writers check it before they
// create a key, since a hive holding a key over the limits is refused when read.
bool isStorableKeyPath(std::u16string_view normalisedPath);

std::vector<std::uint8_t> encodeHive(const HiveContents& contents);
std::optional<HiveContents> decodeHive(std::span<const std::uint8_t> bytes);

}  // namespace orv::registry
