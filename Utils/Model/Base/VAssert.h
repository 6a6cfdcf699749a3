#pragma once

#include <cstdint>

// Reports a broken precondition and returns. It never stops the program or throws; the
// caller goes on with its own fallback.
//
// function:   the qualified name of the reporting operation, e.g. u"VLogger::getLevelFromName"
// line:       its source line
// expression: the failed condition as ASCII text, or nullptr
// message:    an optional text that replaces "Assertion Failed", or nullptr
//
// The report goes to the installed assertion handler. The logging layer installs one
// when the core library loads, which logs one line at the level Error on the logger
// "VAssert" (see CoreUtils/AssertionLogger.h); until then reports go to standard error.
void VAssertDoAssertion(const char16_t* function, std::int32_t line, const char* expression,
                        const char16_t* message = nullptr);

// Receives every report made through VAssertDoAssertion, on the reporting thread.
using AssertionHandler = void (*)(const char16_t* function, std::int32_t line, const char* expression,
                                  const char16_t* message);

// Installs the handler (null restores the standard-error one) and returns the previous one.
// The value types at the bottom of the layers report through here, so that they need not
// know the logger that sits above them.
AssertionHandler installAssertionHandler(AssertionHandler handler);
