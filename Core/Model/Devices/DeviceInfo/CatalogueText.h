#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <optional>

// The numbered text of a catalogue entry (an event type's name, an external device's
// name). A number the loaded language lacks is a fault of the family that named it: it is
// shown to the user as "Invalid string ID %d" and logged on the "DeviceInfo" logger, and
// the caller keeps whatever text it had.
std::optional<InternationalString> loadCatalogueText(std::int32_t textId, const char16_t* function);
