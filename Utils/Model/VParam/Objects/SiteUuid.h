#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The 128-bit identity of a site across runs. The nil UUID (all zero) means "none yet".
struct SiteUuid {
    std::array<std::uint8_t, 16> bytes{};

    bool isNil() const;
    bool operator==(const SiteUuid& other) const { return bytes == other.bytes; }
    bool operator!=(const SiteUuid& other) const { return !(*this == other); }

    // 36 characters: lower-case hexadecimal in the groups 8-4-4-4-12, with hyphens.
    InternationalString toString() const;
    // A new random (version 4) UUID.
    static SiteUuid create();
};

// The UUID of a text in the 8-4-4-4-12 form (either case), nothing for any other text;
// for outside texts that may or may not hold a UUID (nothing is reported).
std::optional<SiteUuid> parseSiteUuid(std::u16string_view text);

// The UUID of a text in the 8-4-4-4-12 form (either case). An empty or missing text gives
// the nil UUID; any other text that is not a UUID is reported and gives the nil UUID.
SiteUuid getUUIDFromString(const char16_t* text);
