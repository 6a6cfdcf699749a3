#include "Core/Model/Devices/Serialization/DeviceFrameHeaderSerializer.h"

#include "Core/Model/Devices/Serialization/DeviceFrameHeader.h"
#include "Core/Model/Devices/Serialization/HeaderKindCheck.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"

DeviceFrameHeaderSerializer::~DeviceFrameHeaderSerializer() = default;

int DeviceFrameHeaderSerializer::getStreamSize(const VMessageHeader& header) const {
    if (headerOfKind<DeviceFrameHeader>(header, u"DeviceFrameHeaderSerializer::getStreamSize", __LINE__) == nullptr) {
        return 0;
    }
    return fixedFieldsSize + header.getAddress().getSerializationSize();
}

void DeviceFrameHeaderSerializer::serializeHdr(const VMessageHeader& header, SendStream& stream) const {
    const DeviceFrameHeader* device =
        headerOfKind<DeviceFrameHeader>(header, u"DeviceFrameHeaderSerializer::serializeHdr", __LINE__);
    if (device == nullptr) {
        return;
    }
    stream << device->getCommand();
    serializeAddress(*device, stream);
    stream << device->getDeviceTypeAndVersion();
}

void DeviceFrameHeaderSerializer::deserializeHdr(VMessageHeader& header, RecvStream& stream) const {
    DeviceFrameHeader* device =
        headerOfKind<DeviceFrameHeader>(header, u"DeviceFrameHeaderSerializer::deserializeHdr", __LINE__);
    if (device == nullptr) {
        return;
    }
    std::uint16_t command = 0;
    stream >> command;
    device->setCommand(command);
    deserializeAddress(*device, stream);
    TypeVer deviceTypeAndVersion;
    stream >> deviceTypeAndVersion;
    device->setDeviceTypeAndVersion(deviceTypeAndVersion);
}

void DeviceFrameHeaderSerializer::serializeAddress(const VMessageHeader& header, SendStream& stream) const {
    stream << header.getAddress();
}

void DeviceFrameHeaderSerializer::deserializeAddress(VMessageHeader& header, RecvStream& stream) const {
    // The stream form chooses its layout by the first byte, clears an empty address and
    // turns the external zone forms into the internal ones.
    AddressType address;
    stream >> address;
    // The form has no network byte, and writing drops the network level: a level byte
    // that claims one (as the full form's does) would give a header that does not
    // write back as it was read.
    if (address.includesLevel(AddressType::NetworkAddressField)) {
        address.clipMax(AddressType::GroupAddressField);
    }
    header.setAddress(address);
}
