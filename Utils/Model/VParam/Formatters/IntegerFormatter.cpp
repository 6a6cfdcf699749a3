#include "Utils/Model/VParam/Formatters/IntegerFormatter.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "Utils/Model/VParam/Formatters/FormatterErrors.h"
#include "Utils/Model/Base/TextScan.h"

const IntegerFormatter IntegerFormatter::DefaultFormatter;

InternationalString IntegerFormatter::toString(int value) const {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return InternationalString(digits, result.ptr);
}

bool IntegerFormatter::isValidIntegerFormat(const char16_t* text) {
    if (text == nullptr) {
        return true;
    }
    for (; *text != u'\0'; ++text) {
        if (!TextScan::isDecimalDigit(*text) && !TextScan::isWideSpace(*text) && *text != u'-') {
            return false;
        }
    }
    return true;
}

int IntegerFormatter::fromString(const char16_t* text) const {
    if (text == nullptr) {
        return 0;
    }
    const InternationalString value(text);
    if (!isValidIntegerFormat(text)) {
        FormatterErrors::throwFormat(value, "IntegerFormatter", 62);
    }
    // The magnitude is capped just above the 32-bit range so that any longer run of
    // digits reads as out of range instead of wrapping.
    constexpr std::uint64_t kAboveRange = 1ull << 32;
    const TextScan::IntegerScan scan = TextScan::scanInteger(value, 0, kAboveRange, false);
    const std::int64_t number = scan.negative ? -static_cast<std::int64_t>(scan.magnitude)
                                              : static_cast<std::int64_t>(scan.magnitude);
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
        FormatterErrors::throwIntegerRange(*this, std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max(), value,
                                           "IntegerFormatter", 76);
    }
    return static_cast<int>(number);
}
