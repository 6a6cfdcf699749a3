#pragma once

#include "Utils/Model/CoreUtils/BaseException.h"

// A file whose content is not in the form expected (raised by the XML file walker and
// the readers built on it).
class InvalidFileFormatException : public BaseException {
public:
    InvalidFileFormatException() = default;
    InvalidFileFormatException(const InvalidFileFormatException&) = default;
    InvalidFileFormatException(InvalidFileFormatException&&) noexcept = default;
    InvalidFileFormatException& operator=(const InvalidFileFormatException&) = default;
    InvalidFileFormatException& operator=(InvalidFileFormatException&&) noexcept = default;
    ~InvalidFileFormatException() override;

    const char16_t* getExceptionName() const override;
};
