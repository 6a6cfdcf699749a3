#include "Core/Model/Devices/Serialization/DeviceFrameBuilder.h"

#include "Core/Model/Devices/Serialization/DeviceFrameHeader.h"
#include "Core/Model/Devices/Serialization/DeviceFrameHeaderSerializer.h"

DeviceFrameBuilder::DeviceFrameBuilder() = default;

DeviceFrameBuilder::~DeviceFrameBuilder() {
    clear();
}

void DeviceFrameBuilder::clear() {
    m_tempRecvStream.clear();
    m_tempSendStream.clear();
}

std::unique_ptr<VMessageHeader> DeviceFrameBuilder::createHeader() const {
    // The empty header is only for filling from a stream, so its constructor is not public.
    return std::unique_ptr<VMessageHeader>(new DeviceFrameHeader());
}

std::unique_ptr<VMessageHeaderSerializer> DeviceFrameBuilder::createHeaderSerializer(
    const VMessageHeader& /*header*/) const {
    return std::make_unique<DeviceFrameHeaderSerializer>();
}
