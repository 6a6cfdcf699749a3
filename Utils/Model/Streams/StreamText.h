#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class InternationalString;

// The conversions behind the narrow string form of the streams.
namespace StreamText {

// True when the narrow form of the text is its code-page form (every unit below 256).
bool isNarrowable(const InternationalString& text);

// The bytes of a narrow string: the text in the current code page when every unit is
// below 256, otherwise its UTF-16 units, little-endian.
std::string toNarrowBytes(const InternationalString& text);

// Each byte before the first zero byte becomes the unit of the same value (0 to 255).
InternationalString fromNarrowBytes(const std::uint8_t* bytes, std::size_t count);

}  // namespace StreamText
