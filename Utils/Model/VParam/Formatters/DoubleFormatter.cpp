#include "Utils/Model/VParam/Formatters/DoubleFormatter.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/VParam/Formatters/FormatterErrors.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/Base/TextScan.h"
#include "Utils/Model/VParam/Kinds/DoubleValidator.h"

namespace {

const DoubleFormatter kDefaultDoubleFormatter(3);

// Every double is exact within this many decimals; more are all zeros, and a count from a
// description is held to it so that no text grows without bound.
constexpr int kMaxExactDecimals = 1100;
// Digits before the point of the largest double, sign and point.
constexpr std::size_t kIntegerPartRoom = 312;

bool isAsciiLetter(char16_t unit, char lower) {
    return unit == static_cast<char16_t>(lower) || unit == static_cast<char16_t>(lower - 'a' + 'A');
}

bool matchesWordAt(std::u16string_view text, std::size_t pos, std::string_view word) {
    if (text.size() - pos < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (!isAsciiLetter(text[pos + i], word[i])) {
            return false;
        }
    }
    return true;
}

bool isHexDigit(char16_t unit) {
    return TextScan::isDecimalDigit(unit) || (unit >= u'a' && unit <= u'f') || (unit >= u'A' && unit <= u'F');
}

// Converts an ASCII number the way strtod does in the "C" locale; used where the
// standard conversion reports a value too large or too small for a double.
double strtodInCLocale(const std::string& number) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(number.c_str(), nullptr, cLocale);
}

// Appends to number the digits at `at`, then the decimal point and the digits after it when there
// are digits on either side of it, and moves `at` past what it took. Returns whether any digit
// was taken.
template <class IsDigit>
bool readMantissa(std::u16string_view text, std::u16string_view decimalPoint, IsDigit isDigit, std::size_t& at,
                  std::string& number) {
    bool digits = false;
    while (at < text.size() && isDigit(text[at])) {
        number += static_cast<char>(text[at++]);
        digits = true;
    }
    if (!decimalPoint.empty() && text.substr(at, decimalPoint.size()) == decimalPoint) {
        std::size_t after = at + decimalPoint.size();
        std::string fraction;
        while (after < text.size() && isDigit(text[after])) {
            fraction += static_cast<char>(text[after++]);
        }
        if (digits || !fraction.empty()) {
            number += '.';
            number += fraction;
            digits = true;
            at = after;
        }
    }
    return digits;
}

// Appends to number the exponent at `at` (the letter, an optional sign and decimal digits);
// a letter without digits after it is not an exponent and appends nothing.
void appendExponent(std::u16string_view text, std::size_t at, char letter, std::string& number) {
    if (at + 1 >= text.size() || !isAsciiLetter(text[at], letter)) {
        return;
    }
    std::string exponent(1, letter);
    std::size_t after = at + 1;
    if (text[after] == u'-' || text[after] == u'+') {
        exponent += static_cast<char>(text[after++]);
    }
    if (after < text.size() && TextScan::isDecimalDigit(text[after])) {
        while (after < text.size() && TextScan::isDecimalDigit(text[after])) {
            exponent += static_cast<char>(text[after++]);
        }
        number += exponent;
    }
}

// The leading number of a text as strtod reads it, with the given decimal point.
// Returns false when no character could be converted.
bool scanDouble(std::u16string_view text, std::u16string_view decimalPoint, double& value) {
    std::size_t pos = TextScan::skipSpaces(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    const double sign = negative ? -1.0 : 1.0;
    if (matchesWordAt(text, pos, "inf")) {
        value = sign * std::numeric_limits<double>::infinity();
        return true;
    }
    if (matchesWordAt(text, pos, "nan")) {
        value = std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
        return true;
    }
    std::string number;
    if (pos + 1 < text.size() && text[pos] == u'0' && isAsciiLetter(text[pos + 1], 'x')) {
        // Hexadecimal form: 0x, hex digits, an optional point and a binary exponent.
        std::size_t at = pos + 2;
        if (readMantissa(text, decimalPoint, isHexDigit, at, number)) {
            appendExponent(text, at, 'p', number);
            double magnitude = 0.0;
            const auto result = std::from_chars(number.data(), number.data() + number.size(), magnitude,
                                                std::chars_format::hex);
            if (result.ec == std::errc::result_out_of_range) {
                magnitude = strtodInCLocale("0x" + number);
            }
            value = sign * magnitude;
            return true;
        }
        // "0x" without hex digits reads as the number 0 followed by text.
        value = sign * 0.0;
        return true;
    }
    if (!readMantissa(text, decimalPoint, TextScan::isDecimalDigit, pos, number)) {
        return false;
    }
    appendExponent(text, pos, 'e', number);
    double magnitude = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), magnitude);
    if (result.ec == std::errc::result_out_of_range) {
        magnitude = strtodInCLocale(number);
    }
    value = sign * magnitude;
    return true;
}

// The text of a negative number whose shown digits are all zero: the negative sign
// followed only by zeros, points and commas.
bool isNegativeZeroText(std::u16string_view text, std::u16string_view negativeSign) {
    if (negativeSign.empty() || text.size() <= negativeSign.size() ||
        text.substr(0, negativeSign.size()) != negativeSign) {
        return false;
    }
    for (char16_t unit : text.substr(negativeSign.size())) {
        if (unit != u'0' && unit != u'.' && unit != u',') {
            return false;
        }
    }
    return true;
}

}  // namespace

const DoubleFormatter& DoubleFormatter::DoubleFormatterDefault = kDefaultDoubleFormatter;

InternationalString DoubleFormatter::toString(double value) const {
    // A negative precision means the default of six, as in printf.
    const int decimals = m_decimalPointCount < 0 ? 6 : m_decimalPointCount;
    const int exactDecimals = std::min(decimals, kMaxExactDecimals);
    std::array<char, kIntegerPartRoom + kMaxExactDecimals> digits;
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                      std::chars_format::fixed, exactDecimals);
    InternationalString text;
    text.reserve(static_cast<std::size_t>(result.ptr - digits.data()) + 2);
    const InternationalString decimalPoint = LocaleInfo::getDecimalPoint();
    for (const char* c = digits.data(); c != result.ptr; ++c) {
        if (*c == '.' && !decimalPoint.empty()) {
            text += decimalPoint;
        } else {
            text += static_cast<char16_t>(*c);
        }
    }
    // signbit: a negative zero prints as "-0.00" too.
    if (std::signbit(value) && isNegativeZeroText(text, LocaleInfo::getNegativeSign())) {
        text.erase(0, 1);
    }
    return text;
}

double DoubleFormatter::fromString(const char16_t* text) const {
    if (text == nullptr || *text == u'\0') {
        return 0.0;
    }
    const std::u16string_view view(text);
    InternationalString decimalPoint = LocaleInfo::getDecimalPoint();
    if (decimalPoint.empty()) {
        decimalPoint = u".";
    }
    double value = 0.0;
    if (!scanDouble(view, decimalPoint, value)) {
        FormatterErrors::throwFormat(InternationalString(view), "DoubleFormatter", 108);
    }
    return value;
}

std::unique_ptr<CharValidator> DoubleFormatter::createValidator(bool allowNegative) const {
    return std::make_unique<DoubleValidator>(allowNegative, m_decimalPointCount);
}
