#pragma once

#include <cstdint>

// Reports a broken precondition: logs one line at the level Error on the logger
// "VAssert" and returns. It never stops the program or throws; the caller goes on
// with its own fallback.
//
// function:   the qualified name of the reporting operation, e.g. u"VLogger::getLevelFromName"
// line:       its source line
// expression: the failed condition as ASCII text, or nullptr
// message:    an optional text that replaces "Assertion Failed", or nullptr
void VAssertDoAssertion(const char16_t* function, std::int32_t line, const char* expression,
                        const char16_t* message = nullptr);
