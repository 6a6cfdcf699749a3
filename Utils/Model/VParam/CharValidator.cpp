#include "Utils/Model/VParam/CharValidator.h"

#include <cctype>

namespace {

constexpr bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Whether the UTF-16 text holds the code point; a lone surrogate counts as itself.
bool containsCodePoint(const InternationalString& text, std::uint32_t codePoint) {
    const std::size_t length = text.size();
    for (std::size_t i = 0; i < length; ++i) {
        std::uint32_t current = text[i];
        if (isHighSurrogate(text[i]) && i + 1 < length && isLowSurrogate(text[i + 1])) {
            current = 0x10000u + ((static_cast<std::uint32_t>(text[i]) - 0xD800u) << 10) +
                      (static_cast<std::uint32_t>(text[i + 1]) - 0xDC00u);
            ++i;
        }
        if (current == codePoint) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::unique_ptr<CharValidator> CharInStringValidator::clone() const {
    return std::make_unique<CharInStringValidator>(*this);
}

bool CharInStringValidator::isInputCharAcceptable(std::uint32_t& character, std::uint32_t,
                                                  const InternationalString&, std::int32_t) const {
    return isCharAcceptable(character);
}

bool CharInStringValidator::isCharAcceptable(std::uint32_t& character) const {
    return containsCodePoint(m_validCharacters, character);
}

std::unique_ptr<CharValidator> UpperCaseStringValidator::clone() const {
    return std::make_unique<UpperCaseStringValidator>(*this);
}

bool UpperCaseStringValidator::isCharAcceptable(std::uint32_t& character) const {
    // The runtime library maps single bytes only; every other code is kept as it is.
    std::uint32_t upper = character;
    if (character <= 0xFF) {
        upper = static_cast<std::uint32_t>(std::toupper(static_cast<int>(character)));
    }
    if (!CharInStringValidator::isCharAcceptable(upper)) {
        return false;
    }
    character = upper;
    return true;
}
