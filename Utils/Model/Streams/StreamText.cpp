#include "Utils/Model/Streams/StreamText.h"

#include "Utils/Model/VParam/InternationalString.h"

#include <algorithm>

namespace StreamText {

std::string toNarrowBytes(const InternationalString& text) {
    std::string bytes;
    const bool narrow = std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 256; });
    if (narrow) {
        for (char16_t c : text) {
            bytes.push_back(static_cast<char>(c));
        }
        return bytes;
    }
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

InternationalString fromNarrowBytes(const std::uint8_t* bytes, std::size_t count) {
    const std::uint8_t* end = std::find(bytes, bytes + count, std::uint8_t{0});
    return InternationalString(bytes, end);
}

}  // namespace StreamText
