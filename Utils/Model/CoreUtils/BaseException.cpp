#include "Utils/Model/CoreUtils/BaseException.h"

#include "Utils/Model/CoreUtils/Text/InternationalMsg.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/VLogger.h"

#include <string>

namespace {

const std::shared_ptr<VLogger>& exceptionsLogger() {
    // Never destroyed: reports and exceptions may still come from static destructors.
    static const auto* logger = new std::shared_ptr<VLogger>(VLogger::getLogger(u"Exceptions"));
    return *logger;
}

}  // namespace

BaseException::BaseException() = default;

BaseException::BaseException(const char16_t* text) : m_message(text) {}

BaseException::BaseException(const InternationalString& text) : m_message(text) {}

BaseException::BaseException(std::int32_t stringId) {
    append(stringId);
}

BaseException::~BaseException() = default;

void BaseException::append(const char16_t* text) {
    if (text != nullptr) {
        m_message += text;
    }
}

void BaseException::append(const InternationalString& text) {
    m_message += text;
}

void BaseException::append(const InternationalMsg& text) {
    m_message += text.getString();
}

void BaseException::append(std::uint32_t stringId) {
    const InternationalString text = loadStringFromResourceId(static_cast<std::int32_t>(stringId));
    if (text.empty()) {
        const std::shared_ptr<VLogger>& logger = exceptionsLogger();
        if (logger->isErrorEnabled()) {
            logger->logVARGS(VLogger::Error, u"BaseException::append", __LINE__, u"Missing string %d", stringId);
        }
    }
    m_message += text;
}

void BaseException::setThrowPoint(const char16_t* location, std::int32_t line) {
    if (location == nullptr || *location == u'\0') {
        return;
    }
    m_throwPoint = location;
    m_throwPoint += u": ";
    m_throwPoint += InternationalString::fromAscii(std::to_string(line));
}

void BaseException::setThrowPoint(std::string_view location, std::int32_t line) {
    if (location.empty()) {
        return;
    }
    setThrowPoint(InternationalString::fromUtf8(location).c_str(), line);
}

void BaseException::writeToLog(ORV::VLogLevel level) const {
    const std::shared_ptr<VLogger>& logger = exceptionsLogger();
    if (logger->isEnabledFor(level)) {
        logger->logVARGS(level, u"BaseException::writeToLog", __LINE__, u"[%s]: %s", getExceptionName(), m_message);
    }
}

void BaseException::markThrowPoint(const char16_t* location, std::int32_t line) {
    setThrowPoint(location, line);
    writeToLog(defaultLevel);
}

void BaseException::markThrowPoint(std::string_view location, std::int32_t line) {
    setThrowPoint(location, line);
    writeToLog(defaultLevel);
}

const char16_t* BaseException::getExceptionName() const {
    return u"BaseException";
}
