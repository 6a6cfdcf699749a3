#include "Core/Model/Devices/Serialization/EventFramer.h"

#include "Core/Model/Devices/Serialization/PacketHdr.h"
#include "Core/Model/Devices/Serialization/PacketHdrSerializer.h"

EventFramer::EventFramer() = default;

EventFramer::~EventFramer() = default;

std::unique_ptr<VMessageHeader> EventFramer::createHeader() const {
    return std::make_unique<PacketHdr>(0);
}

std::unique_ptr<VMessageHeaderSerializer> EventFramer::createHeaderSerializer(
    const VMessageHeader& /*header*/) const {
    return std::make_unique<PacketHdrSerializer>();
}
