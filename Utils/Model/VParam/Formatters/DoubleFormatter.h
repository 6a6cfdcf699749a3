#pragma once

#include <memory>

#include "Utils/Model/Base/InternationalString.h"

class CharValidator;

// Floating-point numbers with a fixed number of decimals, with the locale's decimal
// point. The tolerance (half of one unit of the last decimal shown) tells callers when
// two values look the same.
class DoubleFormatter {
public:
    // The shared formatter with 3 decimals.
    static const DoubleFormatter& DoubleFormatterDefault;

    constexpr explicit DoubleFormatter(int decimalPointCount = 3)
        : m_decimalPointCount(decimalPointCount),
          m_roundingError(getRoundingErrorForDecimalPoint(decimalPointCount)) {}
    DoubleFormatter(const DoubleFormatter&) = default;
    DoubleFormatter& operator=(const DoubleFormatter&) = default;
    virtual ~DoubleFormatter() = default;

    // The value with the decimal point count as number of decimals. A negative value
    // whose shown digits are all zero is shown without its sign.
    virtual InternationalString toString(double value) const;
    // A null or empty text gives 0. Otherwise the leading number (blanks skipped, the
    // locale's decimal point, an exponent, "inf", "nan"; the rest ignored); a text with
    // no number at its start raises FormatException.
    virtual double fromString(const char16_t* text) const;
    virtual int getMaxFieldLength() const { return 100; }
    virtual int getDecimalPointCount() const { return m_decimalPointCount; }
    // Changes the count only; the tolerance stays as it was.
    virtual void setDecimalPointCount(int decimalPointCount) { m_decimalPointCount = decimalPointCount; }
    virtual double getRoundingError() const { return m_roundingError; }
    // A new validator of typed characters for this formatter's numbers (caller owns it).
    virtual std::unique_ptr<CharValidator> createValidator(bool allowNegative) const;

    // 10 to the power -count (1 for a negative count).
    static constexpr double getValueForDecimalPoint(int count) {
        constexpr double kPowers[] = {1.0, 0.1, 0.01, 0.001, 0.0001, 0.00001, 0.000001};
        if (count < 0) {
            return 1.0;
        }
        if (count <= 6) {
            return kPowers[count];
        }
        double value = kPowers[6];
        for (int extra = 6; extra < count; ++extra) {
            value /= 10.0;
        }
        return value;
    }
    static constexpr double getRoundingErrorForDecimalPoint(int count) {
        return getValueForDecimalPoint(count) / 2.0;
    }

protected:
    void setRoundingError(double roundingError) { m_roundingError = roundingError; }

private:
    int m_decimalPointCount;
    double m_roundingError;
};
