#pragma once

#include <memory>

class VLogger;

// The logger that broken preconditions are reported to: "VAssert", fetched on first use
// and kept for the life of the process (tests attach a capturing appender to it). The
// logging layer installs its assertion handler when the core library loads, so every
// VAssertDoAssertion report logs one line at the level Error here: the message (or
// "Assertion Failed"), followed by " [", the expression and "]" when one is given.
const std::shared_ptr<VLogger>& getAssertionLogger();
