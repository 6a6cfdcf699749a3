#pragma once

#include "Core/Model/Devices/Serialization/DeviceFrameBuilder.h"

// Frames the block of a device below a logical node with a LogicalFrameHeader, which
// adds the full address and the parent site's abbreviation.
class LogicalFrameBuilder : public DeviceFrameBuilder {
public:
    LogicalFrameBuilder();
    ~LogicalFrameBuilder() override;

protected:
    std::unique_ptr<VMessageHeader> createHeader() const override;
    std::unique_ptr<VMessageHeaderSerializer> createHeaderSerializer(const VMessageHeader& header) const override;
};
