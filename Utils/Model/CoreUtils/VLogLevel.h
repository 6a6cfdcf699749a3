#pragma once

#include <cstdint>

namespace ORV {

// Severity of a log message; a higher number is more severe. Other values than these
// six may occur (they come from outside, for example); they have no name.
enum class VLogLevel : std::int32_t {
    All = INT32_MIN,
    Trace = 10000,
    Info = 20000,
    Warn = 30000,
    Error = 40000,
    // Also used for messages that must always be written: it passes every logger.
    Off = INT32_MAX,
};

}  // namespace ORV
