#include "Utils/Model/CoreUtils/AssertionLogger.h"

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VLogger.h"

const std::shared_ptr<VLogger>& getAssertionLogger() {
    // Never destroyed: reports and exceptions may still come from static destructors.
    static const auto* logger = new std::shared_ptr<VLogger>(VLogger::getLogger(u"VAssert"));
    return *logger;
}

namespace {

void logAssertion(const char16_t* function, std::int32_t line, const char* expression, const char16_t* message) {
    const std::shared_ptr<VLogger>& logger = getAssertionLogger();
    if (!logger->isErrorEnabled()) {
        return;
    }
    InternationalString text = message != nullptr ? InternationalString(message) : InternationalString(u"Assertion Failed");
    if (expression != nullptr) {
        text += u" [";
        text += InternationalString::fromAscii(expression);
        text += u"]";
    }
    logger->logImmutable(VLogger::Error, function, line, text.c_str());
}

// Installed while the core library loads, before any code of it can run a check.
const bool s_assertionsLogged = (installAssertionHandler(&logAssertion), true);

}  // namespace
