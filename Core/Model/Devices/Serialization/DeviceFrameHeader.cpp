#include "Core/Model/Devices/Serialization/DeviceFrameHeader.h"

#include "Core/Model/Comms/Messages/MessageHeaderVisitor.h"

DeviceFrameHeader::DeviceFrameHeader() : VMessageHeader(0) {}

DeviceFrameHeader::DeviceFrameHeader(std::uint16_t command, const AddressType& address,
                                     const TypeVer& deviceTypeAndVersion)
    : VMessageHeader(command, address), m_deviceTypeAndVersion(deviceTypeAndVersion) {}

DeviceFrameHeader::~DeviceFrameHeader() = default;

std::unique_ptr<VMessageHeader> DeviceFrameHeader::clone() const {
    return std::make_unique<DeviceFrameHeader>(*this);
}

void DeviceFrameHeader::accept(MessageHeaderVisitor& visitor) const {
    visitor.visitDeviceFrameHeader(*this);
}
