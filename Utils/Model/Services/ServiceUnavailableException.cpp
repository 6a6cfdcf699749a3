#include "Utils/Model/Services/ServiceUnavailableException.h"

ServiceUnavailableException::ServiceUnavailableException(const char16_t* serviceName)
    : BaseException(InternationalString(u"Service not available: ") + serviceName) {}
