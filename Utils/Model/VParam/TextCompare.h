#pragma once

#include <string_view>

// Equality of two texts ignoring case, unit by unit (simple case mapping of the Basic
// Multilingual Plane), independent of the process locale.
bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b);
