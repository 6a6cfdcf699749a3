#include "Core/Model/Devices/Serialization/PacketHdr.h"

PacketHdr::PacketHdr(std::uint16_t command) : VMessageHeader(command) {}

PacketHdr::~PacketHdr() = default;

std::unique_ptr<VMessageHeader> PacketHdr::clone() const {
    return std::make_unique<PacketHdr>(*this);
}
