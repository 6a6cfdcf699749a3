#pragma once

#include "Utils/Model/CoreUtils/VLogAppender.h"
#include "Utils/Model/CoreUtils/VLogLevel.h"
#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <memory>
#include <vector>

class VLogger;

// One event as a capturing appender saw it.
struct CapturedLogLine {
    InternationalString loggerName;
    ORV::VLogLevel level;
    InternationalString function;
    std::int32_t line;
    InternationalString message;
};

// An appender that keeps every event in memory, for tests and diagnostics.
class CaptureAppender : public VLogAppender {
public:
    CaptureAppender() = default;

    std::vector<CapturedLogLine> getLines() const;
    // Only the messages, in order.
    std::vector<InternationalString> getMessages() const;
    void clear();

protected:
    void doAppend(const std::shared_ptr<VLoggerEvent>& event) override;

private:
    std::vector<CapturedLogLine> m_lines;
};

// Attaches a capturing appender to a logger (by default the root logger of the current
// log manager) for the life of this object, and optionally sets that logger's level.
// Appenders cannot be taken off a logger, so the appender is closed at the end instead.
class ScopedLogCapture {
public:
    explicit ScopedLogCapture(std::shared_ptr<VLogger> logger);
    ScopedLogCapture(std::shared_ptr<VLogger> logger, ORV::VLogLevel level);
    // Captures what reaches the root logger.
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    std::vector<CapturedLogLine> getLines() const { return m_appender->getLines(); }
    std::vector<InternationalString> getMessages() const { return m_appender->getMessages(); }
    void clear() { m_appender->clear(); }
    const std::shared_ptr<VLogger>& getLogger() const { return m_logger; }

private:
    std::shared_ptr<VLogger> m_logger;
    std::shared_ptr<CaptureAppender> m_appender;
};
