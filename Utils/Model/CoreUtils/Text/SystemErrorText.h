#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <optional>

// The operating system's own description of an error number (errno), in English, or
// nothing when the system has no text for it. Unlike strerror this never invents an
// "Unknown error" text, so callers can fall back to their own wording.
std::optional<InternationalString> findSystemErrorText(std::uint32_t code);
