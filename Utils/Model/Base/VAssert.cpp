#include "Utils/Model/Base/VAssert.h"

#include <atomic>
#include <cstdio>

#include "Utils/Model/Base/InternationalString.h"

namespace {

void reportToStandardError(const char16_t* function, std::int32_t line, const char* expression,
                           const char16_t* message) {
    const std::string where = function != nullptr ? InternationalString(function).toUtf8() : std::string();
    const std::string text =
        message != nullptr ? InternationalString(message).toUtf8() : std::string("Assertion Failed");
    std::fprintf(stderr, "%s(%d): %s%s%s%s\n", where.c_str(), static_cast<int>(line), text.c_str(),
                 expression != nullptr ? " [" : "", expression != nullptr ? expression : "",
                 expression != nullptr ? "]" : "");
}

std::atomic<AssertionHandler> s_handler{&reportToStandardError};

}  // namespace

AssertionHandler installAssertionHandler(AssertionHandler handler) {
    return s_handler.exchange(handler != nullptr ? handler : &reportToStandardError);
}

void VAssertDoAssertion(const char16_t* function, std::int32_t line, const char* expression,
                        const char16_t* message) {
    s_handler.load()(function, line, expression, message);
}
