#include "Utils/Model/XML/XMLEscape.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Characters that XML 1.0 does not allow anywhere, not even as a reference.
bool isForbiddenUnit(char16_t unit) {
    return (unit < 0x20 && unit != 0x09 && unit != 0x0A && unit != 0x0D) || unit == 0xFFFE || unit == 0xFFFF;
}

// Printable ASCII that stands for itself in attribute values and texts alike: nearly every
// unit of a real value, so it is answered by one look-up.
constexpr std::array<bool, 128> kPlainAscii = [] {
    std::array<bool, 128> plain{};
    for (char c = 32; c <= 126; ++c) {
        plain[static_cast<unsigned char>(c)] = true;
    }
    for (const char c : {'&', '<', '>', '"', '\''}) {
        plain[static_cast<unsigned char>(c)] = false;
    }
    return plain;
}();

constexpr char kHexDigits[] = "0123456789ABCDEF";

template <std::size_t N>
char* put(char* target, const char (&text)[N]) {
    std::memcpy(target, text, N - 1);
    return target + (N - 1);
}

char* putReference(char* target, char32_t codePoint, int digits) {
    target = put(target, "&#x");
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        *target++ = kHexDigits[(codePoint >> shift) & 0xF];
    }
    *target++ = ';';
    return target;
}

}  // namespace

char* writeXMLEscaped(char* target, std::u16string_view value, bool forAttribute, std::size_t& replacedCharacters) {
    const std::size_t size = value.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t unit = value[i];
        if (unit < kPlainAscii.size() && kPlainAscii[unit]) {
            *target++ = static_cast<char>(unit);
            continue;
        }
        switch (unit) {
            case u'&': target = put(target, "&amp;"); continue;
            case u'<': target = put(target, "&lt;"); continue;
            case u'>': target = put(target, "&gt;"); continue;
            case u'"':
                if (forAttribute) {
                    target = put(target, "&quot;");
                } else {
                    *target++ = '"';
                }
                continue;
            case u'\'':
                if (forAttribute) {
                    target = put(target, "&apos;");
                } else {
                    *target++ = '\'';
                }
                continue;
            default: break;
        }
        if (isHighSurrogate(unit) && i + 1 < size && isLowSurrogate(value[i + 1])) {
            const char32_t codePoint =
                0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(value[i + 1]) - 0xDC00);
            target = putReference(target, codePoint, 6);
            ++i;
        } else if (isForbiddenUnit(unit) || isHighSurrogate(unit) || isLowSurrogate(unit)) {
            ++replacedCharacters;
            target = putReference(target, 0xFFFD, 4);
        } else {
            target = putReference(target, unit, 4);
        }
    }
    return target;
}

void appendXMLEscaped(std::string& out, std::u16string_view value, bool forAttribute,
                      std::size_t& replacedCharacters) {
    // Escaped a piece at a time into a buffer on the stack, then appended in one call.
    constexpr std::size_t kPieceUnits = 256;
    std::array<char, (kPieceUnits + 1) * kXMLEscapedBytesPerUnit> buffer;
    while (!value.empty()) {
        std::size_t units = std::min(value.size(), kPieceUnits);
        // A surrogate pair is never cut in two: its halves alone would each be replaced.
        if (units < value.size() && isHighSurrogate(value[units - 1])) {
            ++units;
        }
        const char* end = writeXMLEscaped(buffer.data(), value.substr(0, units), forAttribute, replacedCharacters);
        out.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
        value.remove_prefix(units);
    }
}
