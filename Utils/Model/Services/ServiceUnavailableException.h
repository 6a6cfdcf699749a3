#pragma once

#include "Utils/Model/CoreUtils/BaseException.h"

// Raised by a facade asked for a service by reference while nothing that provides it is
// installed (after the broken precondition has been reported): there is no object to
// refer to, and the caller must not go on as if there were.
class ServiceUnavailableException : public BaseException {
public:
    explicit ServiceUnavailableException(const char16_t* serviceName);
    ServiceUnavailableException(const ServiceUnavailableException&) = default;
    ServiceUnavailableException(ServiceUnavailableException&&) = default;
    ServiceUnavailableException& operator=(const ServiceUnavailableException&) = default;
    ServiceUnavailableException& operator=(ServiceUnavailableException&&) = default;
    ~ServiceUnavailableException() override = default;

    const char16_t* getExceptionName() const override { return u"ServiceUnavailableException"; }
};
