#pragma once

#include <cstdint>
#include <memory>

class VLogger;

// Reports a broken precondition: logs one line at the level Error on the logger
// "VAssert" and returns. It never stops the program or throws; the caller goes on
// with its own fallback.
//
// function:   the qualified name of the reporting operation, e.g. u"VLogger::getLevelFromName"
// line:       its source line
// expression: the failed condition as ASCII text, or nullptr
// message:    an optional text that replaces "Assertion Failed", or nullptr
//
// The logged text is the message (or "Assertion Failed"), followed by " [", the
// expression and "]" when an expression is given.
void VAssertDoAssertion(const char16_t* function, std::int32_t line, const char* expression,
                        const char16_t* message = nullptr);

// The logger the handler writes to: "VAssert", fetched on first use and kept for the
// life of the process (tests attach a capturing appender to it).
const std::shared_ptr<VLogger>& getAssertionLogger();
