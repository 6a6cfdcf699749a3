#pragma once

#include <cstddef>
#include <string>

// Appends UTF-8 that is known to be well-formed (Expat checks every byte it reports)
// as UTF-16. A byte never yields more than one UTF-16 unit, so the output is sized
// once for the worst case and cut back at the end.
inline void appendUtf8AsUtf16(std::u16string& out, const char* text, std::size_t length) {
    const std::size_t start = out.size();
    out.resize(start + length);
    char16_t* target = out.data() + start;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t i = 0;
    while (i < length) {
        const unsigned char b0 = bytes[i];
        if (b0 < 0x80) {
            *target++ = static_cast<char16_t>(b0);
            ++i;
            continue;
        }
        char32_t codePoint = 0;
        std::size_t extra = 0;
        if ((b0 & 0xE0) == 0xC0) {
            codePoint = b0 & 0x1F;
            extra = 1;
        } else if ((b0 & 0xF0) == 0xE0) {
            codePoint = b0 & 0x0F;
            extra = 2;
        } else if ((b0 & 0xF8) == 0xF0) {
            codePoint = b0 & 0x07;
            extra = 3;
        } else {
            *target++ = u'\xFFFD';
            ++i;
            continue;
        }
        if (i + extra >= length) {
            *target++ = u'\xFFFD';
            break;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
        }
        i += extra + 1;
        if (codePoint < 0x10000) {
            *target++ = static_cast<char16_t>(codePoint);
        } else {
            codePoint -= 0x10000;
            *target++ = static_cast<char16_t>(0xD800 + (codePoint >> 10));
            *target++ = static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
        }
    }
    out.resize(static_cast<std::size_t>(target - out.data()));
}
