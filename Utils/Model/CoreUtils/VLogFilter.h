#pragma once

#include <memory>

class VLoggerEvent;

// Lets an appender refuse events. Stateless as a base: copies carry nothing.
class VLogFilter {
public:
    virtual ~VLogFilter() = default;
    // True lets the event through.
    virtual bool acceptEvent(const std::shared_ptr<VLoggerEvent>& event) = 0;

protected:
    VLogFilter() = default;
    VLogFilter(const VLogFilter&) {}
    VLogFilter& operator=(const VLogFilter&) { return *this; }
};
