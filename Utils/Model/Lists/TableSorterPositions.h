#pragma once

#include <cstddef>
#include <cstdint>

namespace table_sorter {

// Positions are 32-bit signed, as the list models hand them out, and checked before they
// index anything.
inline std::size_t toSize(std::int32_t value) { return static_cast<std::size_t>(value); }

} // namespace table_sorter
