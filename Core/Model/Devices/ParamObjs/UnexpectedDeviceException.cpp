#include "Core/Model/Devices/ParamObjs/UnexpectedDeviceException.h"

#include "Utils/Model/CoreUtils/Text/StringTable.h"

namespace {
constexpr std::int32_t kUnexpectedDeviceText = 253;
}  // namespace

UnexpectedDeviceException::UnexpectedDeviceException(const FireSystemElement& element)
    : DeviceDeserializationException(element) {
    append(findStringResource(kUnexpectedDeviceText).value_or(InternationalString(u", Unexpected device encountered.")));
}

UnexpectedDeviceException::~UnexpectedDeviceException() = default;
