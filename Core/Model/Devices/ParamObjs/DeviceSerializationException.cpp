#include "Core/Model/Devices/ParamObjs/DeviceSerializationException.h"

DeviceSerializationException::DeviceSerializationException(const FireSystemElement& element, std::uint16_t command)
    : BaseDeviceSerializationException(element, command) {}

DeviceSerializationException::~DeviceSerializationException() = default;
