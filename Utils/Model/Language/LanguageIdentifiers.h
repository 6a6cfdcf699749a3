#pragma once

#include <cstdint>

#include "Utils/Model/Base/InternationalString.h"

// What the platform knows of Windows language identifiers (sublanguage * 1024 + primary):
// the three-letter abbreviation ("ENU" for 1033) and the English name of the language
// ("English (United States)"). Both are empty for an identifier not in the list.
InternationalString getLanguageAbbreviation(std::uint16_t languageId);
InternationalString getLanguageDisplayName(std::uint16_t languageId);

// The primary language of an identifier: its low 10 bits.
constexpr std::uint16_t primaryLanguageOf(std::uint32_t languageId) { return static_cast<std::uint16_t>(languageId & 0x3FFu); }
constexpr std::uint16_t makeLanguageId(std::uint16_t primary, std::uint16_t sub) {
    return static_cast<std::uint16_t>((sub << 10) | (primary & 0x3FFu));
}
