#pragma once

#include <vector>

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/Key128Bit.h"

// A short text encrypted with AES-128 (electronic-codebook mode) and written as
// upper-case hexadecimal text, plus the two hexadecimal conversions, which are also the
// text form of raw byte buffers.
class AESString {
public:
    // The plain form is one count byte, the UTF-16LE units, and filler repeated from the
    // text's own bytes up to a multiple of 16. The count byte holds at most 255 units, so a
    // longer text is refused with std::length_error rather than cut short.
    static InternationalString encrypt(const Key128Bit& key, const char16_t* text);
    // The text back. Encrypted text whose byte count is not a multiple of 16, or whose
    // count byte asks for more units than the blocks hold, is reported and gives the
    // empty text. Characters that are not hexadecimal raise FormatException.
    static InternationalString decrypt(const Key128Bit& key, const char16_t* hexText);

    // Two upper-case characters per byte, high half first, no separators.
    static InternationalString toBase16Enc(const std::vector<unsigned char>& bytes);
    // Hexadecimal text back to bytes: 0-9, A-F and a-f are digits, white space between
    // characters is skipped, a single trailing digit is ignored, and any other character
    // raises FormatException (leaving `bytes` empty).
    static void fromBase16Enc(const char16_t* text, std::vector<unsigned char>& bytes);

    AESString& operator=(const AESString&) { return *this; }
    AESString& operator=(AESString&&) noexcept { return *this; }

    static constexpr std::size_t kMaxTextUnits = 255;
};
