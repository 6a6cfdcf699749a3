#pragma once

#include "Utils/Model/CoreUtils/BaseException.h"

#include <optional>

// Raised by VZip for every failure of the zip component.
class ZipException : public BaseException {
public:
    // With a component error code the message is string 1076: the given text followed
    // by the code; otherwise it is the given text.
    explicit ZipException(const InternationalString& message,
                          std::optional<int> componentError = std::nullopt);
    ZipException(const ZipException&) = default;
    ZipException(ZipException&&) noexcept = default;
    ZipException& operator=(const ZipException&) = default;
    ZipException& operator=(ZipException&&) noexcept = default;
    ~ZipException() override;

    const char16_t* getExceptionName() const override;
};
