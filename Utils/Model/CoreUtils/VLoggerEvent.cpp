#include "Utils/Model/CoreUtils/VLoggerEvent.h"

#include <limits>
#include <string>

namespace {

std::uint32_t countUnits(const char16_t* text) {
    const std::size_t length = std::char_traits<char16_t>::length(text);
    return static_cast<std::uint32_t>(std::min<std::size_t>(length, std::numeric_limits<std::uint32_t>::max()));
}

const char16_t* orEmpty(const char16_t* text) { return text != nullptr ? text : u""; }

}  // namespace

VLoggerEvent::VLoggerEvent(std::shared_ptr<VLogger> logger, VLogger::VLogLevel level, const char16_t* function,
                           std::int32_t line, const char16_t* message)
    : m_logger(std::move(logger)),
      m_level(level),
      m_message(orEmpty(message)),
      m_function(orEmpty(function)),
      m_line(line),
      m_messageLength(countUnits(m_message)) {}

VLoggerEvent::VLoggerEvent(std::shared_ptr<VLogger> logger, VLogger::VLogLevel level, const char16_t* function,
                           std::int32_t line, std::unique_ptr<char16_t[]> message)
    : m_logger(std::move(logger)),
      m_level(level),
      m_message(u""),
      m_function(orEmpty(function)),
      m_line(line),
      m_ownedBuffer(std::move(message)),
      m_messageLength(0) {
    if (m_ownedBuffer != nullptr) {
        m_message = m_ownedBuffer.get();
        m_messageLength = countUnits(m_message);
    }
}

VLoggerEvent::VLoggerEvent(std::shared_ptr<VLogger> logger, VLogger::VLogLevel level, const char16_t* function,
                           std::int32_t line, const InternationalString& message)
    : m_logger(std::move(logger)),
      m_level(level),
      m_message(u""),
      m_function(orEmpty(function)),
      m_line(line),
      m_ownedCopy(std::make_unique<InternationalString>(message)),
      m_messageLength(0) {
    m_message = m_ownedCopy->c_str();
    m_messageLength = static_cast<std::uint32_t>(std::min<std::size_t>(m_ownedCopy->size(), std::numeric_limits<std::uint32_t>::max()));
}

VLoggerEvent::~VLoggerEvent() = default;
