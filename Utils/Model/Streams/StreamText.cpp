#include "Utils/Model/Streams/StreamText.h"

#include "Utils/Model/CoreUtils/Text/CodePageConversion.h"
#include "Utils/Model/Base/InternationalString.h"

#include <algorithm>

namespace StreamText {

bool isNarrowable(const InternationalString& text) {
    return isAsciiStr(text);
}

std::string toNarrowBytes(const InternationalString& text) {
    if (isNarrowable(text)) {
        return intlStrToAscii(text.c_str());
    }
    std::string bytes;
    bytes.reserve(text.size() * 2);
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
