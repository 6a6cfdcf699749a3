#include "Utils/Model/VParam/Formatters/FormatterErrors.h"

#include <stdexcept>
#include <string>

// Interim: the parameter exceptions are being written alongside; until they exist the
// formatters report with the standard exceptions of the same meaning.
namespace FormatterErrors {

void throwFormat(const InternationalString& text, const char* /*source*/, int /*line*/) {
    throw std::invalid_argument(text.toUtf8());
}

void throwIntegerRange(const IntegerFormatter& /*formatter*/, std::int32_t /*minimum*/,
                       std::int32_t /*maximum*/, const InternationalString& text,
                       const char* /*source*/, int /*line*/) {
    throw std::out_of_range(text.toUtf8());
}

void throwEmptyRange(const char* /*source*/, int /*line*/) {
    throw std::range_error("Value must be defined");
}

void throwDateRange(int day, int month, int year, const char* /*source*/, int /*line*/) {
    throw std::range_error("Invalid date: day " + std::to_string(day) + " month " + std::to_string(month) +
                           " year " + std::to_string(year));
}

void throwDateRange(int day, int month, const char* /*source*/, int /*line*/) {
    throw std::range_error("Invalid date: day " + std::to_string(day) + " month " + std::to_string(month));
}

void throwIntegerRange(const AbstractParamInfo* /*info*/, std::uint32_t textNumber, std::int32_t minimum,
                       std::int32_t maximum, std::int32_t value, const char* /*source*/, int /*line*/) {
    throw std::out_of_range(std::to_string(textNumber) + ": (" + std::to_string(value) + ") is not within range [" +
                            std::to_string(minimum) + ", " + std::to_string(maximum) + "]");
}

void throwDateRange(const AbstractParamInfo* /*info*/, int day, int month, int year, const char* source, int line) {
    throwDateRange(day, month, year, source, line);
}

void throwDateRange(const AbstractParamInfo* /*info*/, int day, int month, const char* source, int line) {
    throwDateRange(day, month, source, line);
}

void throwDuration(const AbstractParamInfo* /*info*/, std::int32_t minimum, std::int32_t maximum, std::int32_t value,
                   const char* /*source*/, int /*line*/) {
    throw std::out_of_range("Value (" + std::to_string(value) + ") is not within range [" + std::to_string(minimum) +
                            ", " + std::to_string(maximum) + "]");
}

}  // namespace FormatterErrors
