#pragma once

#include <atomic>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Services/ServiceUnavailableException.h"

// The facades' access to what the program installed: a missing service is reported with
// the facade's own precondition text; where a reference must be returned there is nothing
// to refer to, so ServiceUnavailableException (named after the service) follows the report.
template <class Service>
Service* requireService(const std::atomic<Service*>& installed, const char16_t* function, int line,
                        const char* expression) {
    Service* service = installed.load();
    if (service == nullptr) {
        VAssertDoAssertion(function, line, expression);
    }
    return service;
}

template <class Service>
Service& requireServiceReference(const std::atomic<Service*>& installed, const char16_t* function, int line,
                                 const char* expression, const char16_t* serviceName) {
    Service* service = requireService(installed, function, line, expression);
    if (service == nullptr) {
        throw markThrowPoint(ServiceUnavailableException(serviceName), function, line);
    }
    return *service;
}
