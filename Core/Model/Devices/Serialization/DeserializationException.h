#pragma once

#include "Utils/Model/CoreUtils/BaseException.h"

// A configuration stream held something other than the next element's frame where one
// was due. It carries no text of its own: the throw point and the log say where.
class DeserializationException : public BaseException {
public:
    DeserializationException() = default;
    DeserializationException(const DeserializationException&) = default;
    DeserializationException(DeserializationException&&) noexcept = default;
    DeserializationException& operator=(const DeserializationException&) = default;
    DeserializationException& operator=(DeserializationException&&) noexcept = default;
    ~DeserializationException() override;

    const char16_t* getExceptionName() const override;
};
