#include "Core/Model/Comms/Messages/FrameSizeException.h"

#include <string>

FrameSizeException::FrameSizeException(std::int64_t payloadSize, std::int64_t largestPayload) {
    const std::string text = "Payload of " + std::to_string(payloadSize) + " bytes does not fit a frame (at most " +
                             std::to_string(largestPayload) + ")";
    append(InternationalString(text.begin(), text.end()));
}

FrameSizeException::~FrameSizeException() = default;

const char16_t* FrameSizeException::getExceptionName() const {
    return u"FrameSizeException";
}
