#pragma once

#include "Core/Model/Devices/Serialization/DeviceFrameHeaderSerializer.h"

// The form of a LogicalFrameHeader: the device frame header's fields with the address in
// its full form (8 or 12 bytes, network included), then the parent site abbreviation as
// exactly 4 UTF-16 units, zero-filled.
class LogicalFrameHeaderSerializer : public DeviceFrameHeaderSerializer {
public:
    LogicalFrameHeaderSerializer() = default;
    ~LogicalFrameHeaderSerializer() override;

    int getStreamSize(const VMessageHeader& header) const override;
    void serializeHdr(const VMessageHeader& header, SendStream& stream) const override;
    void deserializeHdr(VMessageHeader& header, RecvStream& stream) const override;

protected:
    void serializeAddress(const VMessageHeader& header, SendStream& stream) const override;
    void deserializeAddress(VMessageHeader& header, RecvStream& stream) const override;
};
