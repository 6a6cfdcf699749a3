#pragma once

#include "Utils/Model/CoreUtils/BaseException.h"

// Raised by operations that a class does not support; string 203 "Not yet implemented".
class UnimplementedException : public BaseException {
public:
    UnimplementedException();
    UnimplementedException(const UnimplementedException&) = default;
    UnimplementedException(UnimplementedException&&) noexcept = default;
    UnimplementedException& operator=(const UnimplementedException&) = default;
    UnimplementedException& operator=(UnimplementedException&&) noexcept = default;
    ~UnimplementedException() override;

    const char16_t* getExceptionName() const override;
};
