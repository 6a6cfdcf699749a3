#pragma once

#include "Utils/Model/Base/InternationalString.h"

// Integers as users see and type them: plain decimal, a leading "-" for negative values,
// no grouping. The one shared instance is DefaultFormatter.
class IntegerFormatter {
public:
    static const IntegerFormatter DefaultFormatter;

    virtual ~IntegerFormatter() = default;

    virtual InternationalString toString(int value) const;
    // A null or empty text gives 0. A text with a character other than digits, white
    // space and "-" raises FormatException; otherwise the leading number is read (blanks
    // skipped, one optional "-", digits up to the first other character; no number gives
    // 0); a number outside the 32-bit range raises IntegerRangeException.
    virtual int fromString(const char16_t* text) const;
    virtual int getMaxFieldLength() const { return 11; }

    // True when every character is a decimal digit, white space or "-"; the empty text
    // is valid.
    static bool isValidIntegerFormat(const char16_t* text);

protected:
    constexpr IntegerFormatter() = default;
    constexpr IntegerFormatter(const IntegerFormatter&) = default;
    IntegerFormatter& operator=(const IntegerFormatter&) = default;
};
