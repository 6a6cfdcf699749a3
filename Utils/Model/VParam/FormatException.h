#pragma once

#include "Utils/Model/CoreUtils/BaseException.h"

// Raised by parsers for a text whose form is wrong; the message (text 170, "Invalid
// format (%1!s!)") carries the text. Raisers mark it with markThrowPoint before throwing.
class FormatException : public BaseException {
public:
    explicit FormatException(const InternationalString& text);
    explicit FormatException(const char16_t* text);
    FormatException(const FormatException&) = default;
    FormatException(FormatException&&) noexcept = default;
    FormatException& operator=(const FormatException&) = default;
    FormatException& operator=(FormatException&&) noexcept = default;
    ~FormatException() override;

    const char16_t* getExceptionName() const override { return u"FormatException"; }
};
