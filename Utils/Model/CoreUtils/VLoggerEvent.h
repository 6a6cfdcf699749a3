#pragma once

#include "Utils/Model/Base/PooledObject.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <memory>

// One message that passed a logger's level, on its way to the appenders. Events are
// drawn from the pooled allocator and passed around as shared pointers.
class VLoggerEvent : public PooledObject {
public:
    // Points at the caller's text without copying it (the text must outlive the event's
    // delivery, which ends before the logging call returns).
    VLoggerEvent(std::shared_ptr<VLogger> logger, VLogger::VLogLevel level, const char16_t* function,
                 std::int32_t line, const char16_t* message);
    // Takes over a buffer of null-terminated units.
    VLoggerEvent(std::shared_ptr<VLogger> logger, VLogger::VLogLevel level, const char16_t* function,
                 std::int32_t line, std::unique_ptr<char16_t[]> message);
    // Keeps its own copy of the message.
    VLoggerEvent(std::shared_ptr<VLogger> logger, VLogger::VLogLevel level, const char16_t* function,
                 std::int32_t line, const InternationalString& message);
    ~VLoggerEvent() override;

    VLoggerEvent(const VLoggerEvent&) = delete;
    VLoggerEvent& operator=(const VLoggerEvent&) = delete;

    const std::shared_ptr<VLogger>& getLogger() const { return m_logger; }
    VLogger::VLogLevel getLogLevel() const { return m_level; }
    // Never null; the empty text when the event has no message.
    const char16_t* getMessage() const { return m_message; }
    // In 16-bit code units, without the terminator.
    std::uint32_t getMessageLength() const { return m_messageLength; }
    // Never null; the empty text when the log site gave none.
    const char16_t* getFunctionName() const { return m_function; }
    std::int32_t getLineNo() const { return m_line; }

private:
    std::shared_ptr<VLogger> m_logger;
    VLogger::VLogLevel m_level;
    const char16_t* m_message;
    const char16_t* m_function;  // the caller's constant text, not owned
    std::int32_t m_line;
    std::unique_ptr<char16_t[]> m_ownedBuffer;
    std::unique_ptr<InternationalString> m_ownedCopy;
    std::uint32_t m_messageLength;
};
