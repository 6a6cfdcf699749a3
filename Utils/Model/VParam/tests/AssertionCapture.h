#pragma once

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/VLogger.h"

#include <string>
#include <vector>

// Captures the broken-precondition reports made while it lives.
class AssertionCapture {
public:
    AssertionCapture() : m_capture(VLogger::getLogger(u"VAssert")) {}

    std::size_t count() const { return m_capture.getLines().size(); }
    // "function|message" of every report, in order, as UTF-8 for readable failures.
    std::vector<std::string> reports() const {
        std::vector<std::string> result;
        for (const CapturedLogLine& line : m_capture.getLines()) {
            result.push_back(line.function.toUtf8() + "|" + line.message.toUtf8());
        }
        return result;
    }
    void clear() { m_capture.clear(); }

private:
    ScopedLogCapture m_capture;
};
