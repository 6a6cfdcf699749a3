#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Utils/Model/Base/InternationalString.h"

// What the mappers need from the rest of the system, in one place: numbered user texts
// and the range exceptions they raise for values without a text.

// The numbered text from the language library; empty when there is none.
InternationalString loadNumberedText(std::int32_t stringId);
// The same, logging "Unknown string %d" at Error on the logger "VParam" when empty.
InternationalString loadMapperString(std::int32_t stringId);

// Raise an IntegerRangeException without parameter info, with the default integer
// formatter, marked at the given source and line.
[[noreturn]] void raiseMapperIntegerRange(const char* source, std::int32_t line, std::int32_t min, std::int32_t max,
                                          std::int32_t value);
// Raise an EnumRangeException without parameter info listing the valid choices.
[[noreturn]] void raiseMapperEnumRange(const char* source, std::int32_t line,
                                       const std::vector<std::pair<std::int32_t, InternationalString>>& choices,
                                       std::int32_t value);
