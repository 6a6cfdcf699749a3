#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <memory>

class VLoggerEvent;

// Turns an event into the text an appender writes. Stateless as a base: copies carry nothing.
class VLogLayout {
public:
    virtual ~VLogLayout() = default;
    virtual InternationalString format(const std::shared_ptr<VLoggerEvent>& event) = 0;
    // Text written at the start and at the end of an output; empty by default.
    virtual InternationalString getHeadder() { return InternationalString(); }
    virtual InternationalString getFooter() { return InternationalString(); }

protected:
    VLogLayout() = default;
    VLogLayout(const VLogLayout&) {}
    VLogLayout& operator=(const VLogLayout&) { return *this; }
};
