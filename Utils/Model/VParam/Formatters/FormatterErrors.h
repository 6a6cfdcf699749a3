#pragma once

#include <cstdint>

#include "Utils/Model/Base/InternationalString.h"

class AbstractParamInfo;
class IntegerFormatter;

// The exceptions that the formatters and the time parameters raise, built, marked with
// their throw point (which logs them) and thrown in one place.
namespace FormatterErrors {

// FormatException carrying the text.
[[noreturn]] void throwFormat(const InternationalString& text, const char* source, int line);

// IntegerRangeException without a parameter description: the 32-bit range and the text.
[[noreturn]] void throwIntegerRange(const IntegerFormatter& formatter, std::int32_t minimum,
                                    std::int32_t maximum, const InternationalString& text,
                                    const char* source, int line);

// EmptyRangeException: a date or time text was empty.
[[noreturn]] void throwEmptyRange(const char* source, int line);

// DateRangeException without a parameter description.
[[noreturn]] void throwDateRange(int day, int month, int year, const char* source, int line);
[[noreturn]] void throwDateRange(int day, int month, const char* source, int line);

// IntegerRangeException for a parameter: its description, the user text of `textNumber`
// naming the field, the range and the value. Marked with a throw point (and logged)
// unless `source` is null.
[[noreturn]] void throwIntegerRange(const AbstractParamInfo* info, std::uint32_t textNumber, std::int32_t minimum,
                                    std::int32_t maximum, std::int32_t value, const char* source, int line);

// DateRangeException for a parameter's date.
[[noreturn]] void throwDateRange(const AbstractParamInfo* info, int day, int month, int year, const char* source,
                                 int line);
[[noreturn]] void throwDateRange(const AbstractParamInfo* info, int day, int month, const char* source, int line);

// DurationException: a duration outside the range of its parameter.
[[noreturn]] void throwDuration(const AbstractParamInfo* info, std::int32_t minimum, std::int32_t maximum,
                                std::int32_t value, const char* source, int line);

}  // namespace FormatterErrors
