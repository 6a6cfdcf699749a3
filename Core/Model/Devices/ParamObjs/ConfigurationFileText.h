#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>

class SStorageFile;

// The user's text of a configuration file failure: the language library's text of that
// number with the file's name in place of its "%s". A text that is missing or cannot take
// the name still names the file, so the user always learns which file failed.
InternationalString configurationFileText(std::uint32_t stringId, const SStorageFile& file);
