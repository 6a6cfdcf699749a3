#include "Utils/Model/VParam/Formatters/FormatterErrors.h"

#include <stdexcept>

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

}  // namespace FormatterErrors
