#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <optional>

// The user text of a string number from the language library, for the parameter
// descriptions and exceptions; 0 or a number without text gives the empty text.
InternationalString loadParamText(std::int32_t number);

// The same, telling a missing text (no value) apart from an empty one.
std::optional<InternationalString> findParamText(std::int32_t number);
