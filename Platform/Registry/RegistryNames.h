#pragma once

#include <string_view>

#include "Utils/Model/Base/InternationalString.h"

// Key paths and value names are compared without regard to case, as the Windows registry
// compares them, while the stored text keeps the case it was written with.
namespace orv::registry {

// The text folded for comparison: ASCII, Latin-1, Greek and Cyrillic capitals become small
// letters; every other unit stays as it is (enough for the names this system writes, and
// stable whatever the process locale is).
InternationalString foldCase(std::u16string_view text);

// A key path with "\\" between the levels, cleaned: empty levels (leading, trailing or
// doubled separators) are dropped, so "\\A\\\\B\\" names the key "A\\B".
InternationalString normaliseKeyPath(std::u16string_view path);

// The parent path of a normalised key path ("A\\B" -> "A", "A" -> "").
InternationalString parentKeyPath(std::u16string_view normalisedPath);

// True when the path is a strict descendant of the ancestor (both folded and normalised).
bool isDescendantKey(std::u16string_view foldedPath, std::u16string_view foldedAncestor);

}  // namespace orv::registry
