#pragma once

#include <cstdint>
#include <vector>

#include "Utils/Model/Base/InternationalString.h"

// Value types of the registry store, with the numeric codes that Windows gives them, so
// that a value keeps its kind whatever reads it.
inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;
inline constexpr std::uint32_t REG_DWORD_BIG_ENDIAN = 5;
inline constexpr std::uint32_t REG_LINK = 6;
inline constexpr std::uint32_t REG_MULTI_SZ = 7;
inline constexpr std::uint32_t REG_QWORD = 11;

// One stored value: its type code and its raw bytes, exactly as written.
struct RegistryValue {
    std::uint32_t type = REG_NONE;
    std::vector<std::uint8_t> data;

    bool operator==(const RegistryValue&) const = default;
};

// One named value as found in a key (name with its original case).
struct RegistryNamedValue {
    InternationalString name;
    RegistryValue value;
};
