#pragma once

#include "Core/Model/Devices/Serialization/DataTransferSerializer.h"

// Writes a site tree: every element the logical walk reaches, masked or not, each in a
// logical frame that adds the full address and the abbreviation of its parent site.
class LogicalSerializer : public DataTransferSerializer {
public:
    LogicalSerializer(SendStream& out, const FireSystemElement& root);
    ~LogicalSerializer() override;

protected:
    bool canSerializeDevice(const FireSystemElement& element) const override;
    std::unique_ptr<DeviceFrameHeader> createFrameHeader(const FireSystemElement& element) const override;
};
