#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>

// The pair of texts that show a boolean value, the true text first.
class BoolFormatter {
public:
    BoolFormatter(const char16_t* trueText, const char16_t* falseText);
    // The user texts of the two string numbers.
    BoolFormatter(std::int32_t trueTextId, std::int32_t falseTextId);

    const InternationalString& getTrueString() const { return m_trueString; }
    const InternationalString& getFalseString() const { return m_falseString; }

    const InternationalString& toString(bool value) const { return value ? m_trueString : m_falseString; }
    // True for this formatter's true text, the language's "True" (text 213) or the
    // serialisation text "On", all ignoring case; false for every other text.
    bool fromString(const char16_t* text) const;

private:
    InternationalString m_trueString;
    InternationalString m_falseString;
};
