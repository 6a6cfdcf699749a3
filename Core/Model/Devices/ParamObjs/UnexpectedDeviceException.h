#pragma once

#include "Core/Model/Devices/ParamObjs/DeviceDeserializationException.h"

// A device turned up where the stream being read may hold no further one (a second root):
// the device's text followed by ", Unexpected device encountered.".
class UnexpectedDeviceException : public DeviceDeserializationException {
public:
    explicit UnexpectedDeviceException(const FireSystemElement& element);
    UnexpectedDeviceException(const UnexpectedDeviceException&) = default;
    UnexpectedDeviceException(UnexpectedDeviceException&&) noexcept = default;
    UnexpectedDeviceException& operator=(const UnexpectedDeviceException&) = default;
    UnexpectedDeviceException& operator=(UnexpectedDeviceException&&) noexcept = default;
    ~UnexpectedDeviceException() override;
};
