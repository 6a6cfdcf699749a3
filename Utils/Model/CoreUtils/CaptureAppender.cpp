#include "Utils/Model/CoreUtils/CaptureAppender.h"

#include "Utils/Model/CoreUtils/VLogManager.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/CoreUtils/VLoggerEvent.h"

#include <mutex>

std::vector<CapturedLogLine> CaptureAppender::getLines() const {
    std::lock_guard<std::recursive_mutex> guard(getLock());
    return m_lines;
}

std::vector<InternationalString> CaptureAppender::getMessages() const {
    std::lock_guard<std::recursive_mutex> guard(getLock());
    std::vector<InternationalString> messages;
    messages.reserve(m_lines.size());
    for (const auto& line : m_lines) {
        messages.push_back(line.message);
    }
    return messages;
}

void CaptureAppender::clear() {
    std::lock_guard<std::recursive_mutex> guard(getLock());
    m_lines.clear();
}

void CaptureAppender::doAppend(const std::shared_ptr<VLoggerEvent>& event) {
    m_lines.push_back({event->getLogger() != nullptr ? event->getLogger()->getName() : InternationalString(),
                       event->getLogLevel(), InternationalString(event->getFunctionName()), event->getLineNo(),
                       InternationalString(std::u16string_view(event->getMessage(), event->getMessageLength()))});
}

ScopedLogCapture::ScopedLogCapture(std::shared_ptr<VLogger> logger)
    : m_logger(std::move(logger)), m_appender(std::make_shared<CaptureAppender>()) {
    m_logger->addAppender(m_appender);
}

ScopedLogCapture::ScopedLogCapture(std::shared_ptr<VLogger> logger, ORV::VLogLevel level)
    : ScopedLogCapture(std::move(logger)) {
    m_logger->setLevel(level);
}

ScopedLogCapture::ScopedLogCapture() : ScopedLogCapture(VLogManager::getReference().getRootLogger()) {}

ScopedLogCapture::~ScopedLogCapture() {
    m_appender->close();
}
