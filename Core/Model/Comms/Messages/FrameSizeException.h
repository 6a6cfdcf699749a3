#pragma once

#include "Utils/Model/CoreUtils/BaseException.h"

// Raised when a payload does not fit the frame it is to go in: more bytes than the
// frame's 16-bit length field can count, or than the builder carries at all. A wrapped
// length would frame the bytes as something else, so nothing is written instead.
class FrameSizeException : public BaseException {
public:
    // The message names the payload size and the largest that fits.
    FrameSizeException(std::int64_t payloadSize, std::int64_t largestPayload);
    FrameSizeException(const FrameSizeException&) = default;
    FrameSizeException(FrameSizeException&&) noexcept = default;
    FrameSizeException& operator=(const FrameSizeException&) = default;
    FrameSizeException& operator=(FrameSizeException&&) noexcept = default;
    ~FrameSizeException() override;

    const char16_t* getExceptionName() const override;
};
