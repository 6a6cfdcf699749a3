#pragma once

#include <cstdint>
#include <memory>

#include "Utils/Model/VParam/CharValidator.h"

// Accepts the digits, the locale's decimal separator (once) and, when negative values are
// allowed, the locale's negative sign; refuses further digits once the field holds all
// the decimals allowed after the separator. The separator and sign come from LocaleInfo,
// the same source the double formatter writes and reads with.
class DoubleValidator : public CharInStringValidator {
public:
    // Negative values and up to 10 decimals.
    DoubleValidator() : DoubleValidator(true, 10) {}
    DoubleValidator(bool allowNegative, std::int32_t decimalPlaces);
    DoubleValidator(const DoubleValidator&) = default;
    DoubleValidator& operator=(const DoubleValidator&) = default;
    ~DoubleValidator() override = default;

    std::unique_ptr<CharValidator> clone() const override;
    bool isInputCharAcceptable(std::uint32_t& character, std::uint32_t flags, const InternationalString& text,
                               std::int32_t position) const override;

    std::int32_t getDecimalPlaces() const { return m_decimalPlaces; }

private:
    std::int32_t m_decimalPlaces;
    InternationalString m_decimalPoint;
};
