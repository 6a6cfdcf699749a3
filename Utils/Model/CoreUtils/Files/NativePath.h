#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <string>

// The byte form of a path handed to the POSIX calls: the UTF-8 of the text.
inline std::string toNativePath(std::u16string_view path) { return toUtf8(path); }
inline std::string toNativePath(const char16_t* path) {
    return path == nullptr ? std::string() : toUtf8(std::u16string_view(path));
}
