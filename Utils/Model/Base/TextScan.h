#pragma once

#include <cstdint>
#include <string_view>

// Small scanners for the texts that formatters and parameters read. They replace the
// runtime library's wide-character classification and number readers so that reading
// never depends on the process locale and never overflows.
namespace TextScan {

// White space as the C library classifies wide characters (space, the ASCII controls
// \t \n \v \f \r, and the Unicode separators that iswspace accepts).
constexpr bool isWideSpace(char16_t unit) {
    switch (unit) {
        case u' ': case u'\t': case u'\n': case u'\v': case u'\f': case u'\r':
        case 0x1680: case 0x2028: case 0x2029: case 0x205F: case 0x3000:
        case 0x2000: case 0x2001: case 0x2002: case 0x2003: case 0x2004: case 0x2005:
        case 0x2006: case 0x2008: case 0x2009: case 0x200A:
            return true;
        default:
            return false;
    }
}

constexpr bool isDecimalDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

// Only ASCII letters are folded, so that matching words never depends on the process
// locale.
constexpr char16_t asciiLower(char16_t unit) {
    return (unit >= u'A' && unit <= u'Z') ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
}

constexpr bool equalsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

constexpr std::size_t skipSpaces(std::u16string_view text, std::size_t pos) {
    while (pos < text.size() && isWideSpace(text[pos])) {
        ++pos;
    }
    return pos;
}

// A signed decimal number read the way strtol reads it: leading white space, one
// optional sign, the longest run of digits. The magnitude saturates instead of
// overflowing; `overflow` says that it did.
struct IntegerScan {
    bool converted = false;   // at least one digit was read
    bool negative = false;
    bool overflow = false;    // the magnitude exceeded `limit`
    std::uint64_t magnitude = 0;
    std::size_t end = 0;      // position after the last character taken (0 when none)
};

// `limit` caps the magnitude (the scan still consumes every digit of the run).
constexpr IntegerScan scanInteger(std::u16string_view text, std::size_t pos, std::uint64_t limit,
                                  bool allowPlus = true) {
    IntegerScan result;
    pos = skipSpaces(text, pos);
    if (pos < text.size() && (text[pos] == u'-' || (allowPlus && text[pos] == u'+'))) {
        result.negative = text[pos] == u'-';
        ++pos;
    }
    while (pos < text.size() && isDecimalDigit(text[pos])) {
        const std::uint64_t digit = static_cast<std::uint64_t>(text[pos] - u'0');
        if (!result.overflow) {
            if (result.magnitude > (limit - digit) / 10) {
                result.overflow = true;
                result.magnitude = limit;
            } else {
                result.magnitude = result.magnitude * 10 + digit;
            }
        }
        result.converted = true;
        ++pos;
        result.end = pos;
    }
    return result;
}

// The value of a run of decimal digits, saturated at `limit`.
constexpr std::uint64_t digitRunValue(std::u16string_view digits, std::uint64_t limit) {
    std::uint64_t value = 0;
    for (char16_t unit : digits) {
        const std::uint64_t digit = static_cast<std::uint64_t>(unit - u'0');
        if (value > (limit - digit) / 10) {
            return limit;
        }
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace TextScan
