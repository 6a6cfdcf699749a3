#include "Utils/Model/VParam/Formatters/FormatterErrors.h"

#include <string_view>

#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/VParam/FormatException.h"
#include "Utils/Model/VParam/Formatters/IntegerFormatter.h"
#include "Utils/Model/VParam/RangeExceptions.h"

namespace {

// Marks the exception with its throw point (which logs it) unless there is no source,
// then throws it.
template <class Exception>
[[noreturn]] void raise(Exception&& exception, const char* source, int line) {
    if (source != nullptr) {
        exception.markThrowPoint(std::string_view(source), line);
    }
    throw std::forward<Exception>(exception);
}

}  // namespace

namespace FormatterErrors {

void throwFormat(const InternationalString& text, const char* source, int line) {
    raise(FormatException(text), source, line);
}

void throwIntegerRange(const IntegerFormatter& formatter, std::int32_t minimum, std::int32_t maximum,
                       const InternationalString& text, const char* source, int line) {
    raise(IntegerRangeException(nullptr, formatter, minimum, maximum, text), source, line);
}

void throwEmptyRange(const char* source, int line) {
    raise(EmptyRangeException(), source, line);
}

void throwDateRange(int day, int month, int year, const char* source, int line) {
    raise(DateRangeException(nullptr, day, month, year), source, line);
}

void throwDateRange(int day, int month, const char* source, int line) {
    raise(DateRangeException(nullptr, day, month), source, line);
}

void throwIntegerRange(const AbstractParamInfo* info, std::uint32_t textNumber, std::int32_t minimum,
                       std::int32_t maximum, std::int32_t value, const char* source, int line) {
    raise(IntegerRangeException(info, IntegerFormatter::DefaultFormatter, static_cast<std::int32_t>(textNumber),
                                minimum, maximum, value),
          source, line);
}

void throwDateRange(const AbstractParamInfo* info, int day, int month, int year, const char* source, int line) {
    raise(DateRangeException(info, day, month, year), source, line);
}

void throwDateRange(const AbstractParamInfo* info, int day, int month, const char* source, int line) {
    raise(DateRangeException(info, day, month), source, line);
}

void throwDuration(const AbstractParamInfo* info, std::int32_t minimum, std::int32_t maximum, std::int32_t value,
                   const char* source, int line) {
    raise(DurationException(info, minimum, maximum, value), source, line);
}

}  // namespace FormatterErrors
