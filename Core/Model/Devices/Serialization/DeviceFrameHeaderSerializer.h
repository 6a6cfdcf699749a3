#pragma once

#include "Core/Model/Comms/Messages/VMessageHeaderSerializer.h"

// The form of a DeviceFrameHeader: command (16-bit), the address in its stream form (7
// or 11 bytes, level 5 left out), the device type id (16-bit) and version (4 bytes).
class DeviceFrameHeaderSerializer : public VMessageHeaderSerializer {
public:
    DeviceFrameHeaderSerializer() = default;
    ~DeviceFrameHeaderSerializer() override;

    int getStreamSize(const VMessageHeader& header) const override;
    void serializeHdr(const VMessageHeader& header, SendStream& stream) const override;
    void deserializeHdr(VMessageHeader& header, RecvStream& stream) const override;

protected:
    virtual void serializeAddress(const VMessageHeader& header, SendStream& stream) const;
    virtual void deserializeAddress(VMessageHeader& header, RecvStream& stream) const;

    // Command, type id and version: the fixed part of the form.
    static constexpr int fixedFieldsSize = 2 + 6;
};
