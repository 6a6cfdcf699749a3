#include "Core/Model/Devices/ParamObjs/DeviceDeserializationException.h"

DeviceDeserializationException::DeviceDeserializationException(const TypeVer& typeVer, const AddressType& address)
    : BaseDeviceSerializationException(typeVer, address) {}

DeviceDeserializationException::DeviceDeserializationException(const TypeVer& typeVer, const AddressType& address,
                                                               std::uint16_t command)
    : BaseDeviceSerializationException(typeVer, address, command) {}

DeviceDeserializationException::DeviceDeserializationException(const FireSystemElement& element)
    : BaseDeviceSerializationException(element) {}

DeviceDeserializationException::DeviceDeserializationException(const FireSystemElement& element,
                                                               std::uint16_t command)
    : BaseDeviceSerializationException(element, command) {}

DeviceDeserializationException::~DeviceDeserializationException() = default;
