#pragma once

#include <string_view>

// Equality of two texts ignoring case, unit by unit (simple case mapping of the Basic
// Multilingual Plane), independent of the process locale.
bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b);

// The same, but an empty `candidate` equals nothing (a missing user text matches no input).
inline bool equalsNonEmptyIgnoringCase(std::u16string_view text, std::u16string_view candidate) {
    return !candidate.empty() && equalsIgnoringCase(text, candidate);
}
