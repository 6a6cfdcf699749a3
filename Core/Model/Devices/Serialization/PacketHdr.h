#pragma once

#include "Core/Model/Comms/Messages/VMessageHeader.h"

// The header of one packet inside a device's block or an event-log file: nothing but
// the 16-bit command, which is the packet's message id.
class PacketHdr : public VMessageHeader {
public:
    explicit PacketHdr(std::uint16_t command);
    PacketHdr(const PacketHdr&) = default;
    PacketHdr& operator=(const PacketHdr&) = default;
    ~PacketHdr() override;

    std::unique_ptr<VMessageHeader> clone() const override;
};
