#pragma once

#include "Utils/Model/Base/VersionType.h"

// Reads "major[.minor[.patch]]" (blanks before each number allowed, anything after the
// third number ignored). A null, empty or blank text gives the empty version; a text
// that does not start with a number raises FormatException.
VersionType versionTypeFromString(const char16_t* text);
