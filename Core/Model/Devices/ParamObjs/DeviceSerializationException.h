#pragma once

#include "Core/Model/Devices/ParamObjs/BaseDeviceSerializationException.h"

// A device message of the element could not be written.
class DeviceSerializationException : public BaseDeviceSerializationException {
public:
    DeviceSerializationException(const FireSystemElement& element, std::uint16_t command);
    DeviceSerializationException(const DeviceSerializationException&) = default;
    DeviceSerializationException(DeviceSerializationException&&) noexcept = default;
    DeviceSerializationException& operator=(const DeviceSerializationException&) = default;
    DeviceSerializationException& operator=(DeviceSerializationException&&) noexcept = default;
    ~DeviceSerializationException() override;
};
