#pragma once

#include "Core/Model/Comms/Messages/VMessageHeaderSerializer.h"

// The 2-byte form of a PacketHdr: the command as unsigned 16-bit.
class PacketHdrSerializer : public VMessageHeaderSerializer {
public:
    PacketHdrSerializer() = default;
    ~PacketHdrSerializer() override;

    int getStreamSize(const VMessageHeader& header) const override;
    void serializeHdr(const VMessageHeader& header, SendStream& stream) const override;
    void deserializeHdr(VMessageHeader& header, RecvStream& stream) const override;
};
