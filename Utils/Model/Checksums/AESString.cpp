#include "Utils/Model/Checksums/AESString.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "Utils/Model/Checksums/Rijndael.h"
#include "Utils/Model/CoreUtils/Text/StringUtils.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/FormatException.h"

namespace {

constexpr std::size_t kBlock = 16;

int hexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    return -1;
}

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f'; }

Rijndael makeCipher(const Key128Bit& key) { return Rijndael(128, key.getData(), Key128Bit::getSizeInBytes()); }

}  // namespace

InternationalString AESString::toBase16Enc(const std::vector<unsigned char>& bytes) {
    return InternationalString::fromAscii(
        convertAsciiToHex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

void AESString::fromBase16Enc(const char16_t* text, std::vector<unsigned char>& bytes) {
    bytes.clear();
    const std::u16string_view view = text == nullptr ? std::u16string_view() : std::u16string_view(text);
    std::vector<unsigned char> decoded;
    decoded.reserve(view.size() / 2);
    int high = -1;
    for (char16_t c : view) {
        if (isBlank(c)) {
            continue;
        }
        const int value = hexDigitValue(c);
        if (value < 0) {
            FormatException error{InternationalString(view)};
            error.markThrowPoint(u"AESString", __LINE__);
            throw error;
        }
        if (high < 0) {
            high = value;
        } else {
            decoded.push_back(static_cast<unsigned char>(high * 16 + value));
            high = -1;
        }
    }
    bytes = std::move(decoded);
}

InternationalString AESString::encrypt(const Key128Bit& key, const char16_t* text) {
    const std::u16string_view units = text == nullptr ? std::u16string_view() : std::u16string_view(text);
    if (units.size() > kMaxTextUnits) {
        throw std::length_error("AESString: text longer than 255 code units");
    }
    std::vector<unsigned char> textBytes;
    textBytes.reserve(units.size() * 2);
    for (char16_t u : units) {
        textBytes.push_back(static_cast<unsigned char>(u & 0xFF));
        textBytes.push_back(static_cast<unsigned char>(u >> 8));
    }
    std::vector<unsigned char> plain;
    plain.reserve(1 + textBytes.size() + kBlock);
    plain.push_back(static_cast<unsigned char>(units.size()));
    plain.insert(plain.end(), textBytes.begin(), textBytes.end());
    // Filler repeats the text's own bytes; an empty text has none, so zeros fill.
    while (plain.size() % kBlock != 0) {
        const std::size_t missing = kBlock - plain.size() % kBlock;
        if (textBytes.empty()) {
            plain.resize(plain.size() + missing, 0);
        } else {
            const std::size_t n = std::min(missing, textBytes.size());
            plain.insert(plain.end(), textBytes.begin(), textBytes.begin() + static_cast<std::ptrdiff_t>(n));
        }
    }
    const Rijndael cipher = makeCipher(key);
    std::vector<unsigned char> block(kBlock);
    std::vector<unsigned char> encrypted;
    encrypted.reserve(plain.size());
    for (std::size_t offset = 0; offset < plain.size(); offset += kBlock) {
        std::copy_n(plain.begin() + static_cast<std::ptrdiff_t>(offset), kBlock, block.begin());
        cipher.encrypt(block);
        encrypted.insert(encrypted.end(), block.begin(), block.end());
    }
    return toBase16Enc(encrypted);
}

InternationalString AESString::decrypt(const Key128Bit& key, const char16_t* hexText) {
    std::vector<unsigned char> encryptedData;
    fromBase16Enc(hexText, encryptedData);
    if (encryptedData.size() % Key128Bit::getSizeInBytes() != 0) {
        VAssertDoAssertion(u"AESString::decrypt", __LINE__, "encryptedData.size() % Key128Bit::getSizeInBytes() == 0");
        return {};
    }
    if (encryptedData.empty()) {
        return {};
    }
    const Rijndael cipher = makeCipher(key);
    std::vector<unsigned char> block(kBlock);
    std::vector<unsigned char> plain;
    plain.reserve(encryptedData.size());
    for (std::size_t offset = 0; offset < encryptedData.size(); offset += kBlock) {
        std::copy_n(encryptedData.begin() + static_cast<std::ptrdiff_t>(offset), kBlock, block.begin());
        cipher.decrypt(block);
        plain.insert(plain.end(), block.begin(), block.end());
    }
    const std::size_t count = plain[0];
    if (1 + 2 * count > plain.size()) {
        // A wrong key or damaged text: the count cannot be right.
        VAssertDoAssertion(u"AESString::decrypt", __LINE__, "1 + 2 * count <= plainData.size()");
        return {};
    }
    InternationalString text;
    text.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        text.push_back(static_cast<char16_t>(plain[1 + 2 * i] | (plain[2 + 2 * i] << 8)));
    }
    return text;
}
