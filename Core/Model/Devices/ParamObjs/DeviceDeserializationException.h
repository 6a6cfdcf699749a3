#pragma once

#include "Core/Model/Devices/ParamObjs/BaseDeviceSerializationException.h"

// A device's configuration could not be read back: from a stream before its element
// exists (named by type, version and address), or into an element, optionally at the
// message command where reading failed.
class DeviceDeserializationException : public BaseDeviceSerializationException {
public:
    DeviceDeserializationException(const TypeVer& typeVer, const AddressType& address);
    DeviceDeserializationException(const TypeVer& typeVer, const AddressType& address, std::uint16_t command);
    explicit DeviceDeserializationException(const FireSystemElement& element);
    DeviceDeserializationException(const FireSystemElement& element, std::uint16_t command);
    DeviceDeserializationException(const DeviceDeserializationException&) = default;
    DeviceDeserializationException(DeviceDeserializationException&&) noexcept = default;
    DeviceDeserializationException& operator=(const DeviceDeserializationException&) = default;
    DeviceDeserializationException& operator=(DeviceDeserializationException&&) noexcept = default;
    ~DeviceDeserializationException() override;
};
