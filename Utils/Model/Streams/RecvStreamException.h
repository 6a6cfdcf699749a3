#pragma once

#include "Utils/Model/CoreUtils/BaseException.h"

// Raised when a stream is asked for more bytes than it holds. Running out of bytes is
// routine for the frame builders, so it is logged at the level Trace, not Warn.
class RecvStreamException : public BaseException {
public:
    static constexpr ORV::VLogLevel defaultLevel = ORV::VLogLevel::Trace;

    // The message is string 620, or a fixed English text when that cannot be loaded.
    RecvStreamException();
    RecvStreamException(const RecvStreamException&) = default;
    RecvStreamException(RecvStreamException&&) noexcept = default;
    RecvStreamException& operator=(const RecvStreamException&) = default;
    RecvStreamException& operator=(RecvStreamException&&) noexcept = default;
    ~RecvStreamException() override;

    const char16_t* getExceptionName() const override;
};

// Raises RecvStreamException in the system's throw form from the given source place,
// logged at RecvStreamException's own level.
[[noreturn]] void throwRecvStreamException(const char* file, int line);
