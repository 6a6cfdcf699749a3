#include "Utils/Model/CoreUtils/VAssert.h"

#include "Utils/Model/VParam/InternationalString.h"

#include <cstdio>

// Interim reporter until the logger tree exists: one line on standard error.
void VAssertDoAssertion(const char16_t* function, std::int32_t line, const char* expression,
                        const char16_t* message) {
    InternationalString text = message != nullptr ? InternationalString(message) : InternationalString(u"Assertion Failed");
    if (expression != nullptr) {
        text += u" [";
        text += InternationalString::fromAscii(expression);
        text += u"]";
    }
    std::fprintf(stderr, "VAssert: %s [%s(%d)]\n", text.toUtf8().c_str(),
                 InternationalString(function).toUtf8().c_str(), static_cast<int>(line));
}
