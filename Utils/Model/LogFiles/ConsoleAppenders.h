#pragma once

#include <memory>

#include "Utils/Model/CoreUtils/VLogAppender.h"

// Writes each formatted event unchanged (as UTF-8) to the process's standard output.
class StdOutAppender : public VLogAppender {
public:
    StdOutAppender() = default;
    explicit StdOutAppender(std::shared_ptr<VLogLayout> layout) : VLogAppender(std::move(layout)) {}
    ~StdOutAppender() override = default;

protected:
    void doAppend(const std::shared_ptr<VLoggerEvent>& event) override;
};

// Formats each event and writes it nowhere: the platform has no debugger output channel.
class TraceAppender : public VLogAppender {
public:
    TraceAppender() = default;
    explicit TraceAppender(std::shared_ptr<VLogLayout> layout) : VLogAppender(std::move(layout)) {}
    ~TraceAppender() override = default;

protected:
    void doAppend(const std::shared_ptr<VLoggerEvent>& event) override;
};
