#include "Utils/Model/XML/XMLLog.h"

#include <cstdio>
#include <cstring>

// Interim: standard error until the logger tree is available.
void logInvalidCharacters(std::size_t count) {
    std::fprintf(stderr, "XML: %zu characters that XML cannot carry were written as U+FFFD\n", count);
}

void logSaveFailure(const InternationalString& path, int error) {
    std::fprintf(stderr, "XML: Failed to save file %s: %s\n", path.toUtf8().c_str(), std::strerror(error));
}

void logOpenFailure(const InternationalString& path) {
    std::fprintf(stderr, "XML: Failed to open file %s\n", path.toUtf8().c_str());
}

void logBufferFailure() { std::fprintf(stderr, "XML: Failed to get eXpat buffer\n"); }

void logParseError(std::int32_t code, const InternationalString& path, const InternationalString& detail) {
    std::fprintf(stderr, "XML: Error (%d) when reading XML: %s (%s)\n", static_cast<int>(code), path.toUtf8().c_str(),
                 detail.toUtf8().c_str());
}
