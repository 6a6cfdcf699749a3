#include "Core/Model/Devices/ParamObjs/BaseDeviceSerializationException.h"

#include "Core/Model/Devices/DeviceInfo/DeviceInfoManager.h"
#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Utils/Model/VParam/Kinds/BaseAddressParam.h"
#include "Utils/Model/VParam/Objects/AddressText.h"
#include "Utils/Model/VParam/SameKindCast.h"

#include <string>

namespace {

constexpr std::uint16_t kAddressParamId = 501;

InternationalString deviceMessage(const InternationalString& addressText, const TypeVer& typeVer,
                                  std::optional<std::uint16_t> command) {
    InternationalString message = addressText + BaseDeviceSerializationException::getTypeVersionString(typeVer);
    if (command.has_value()) {
        message += BaseDeviceSerializationException::getCommandString(*command);
    }
    return message;
}

}  // namespace

BaseDeviceSerializationException::BaseDeviceSerializationException(const TypeVer& typeVer,
                                                                   const AddressType& address,
                                                                   std::optional<std::uint16_t> command)
    : AddressException(deviceMessage(getAddressString(address), typeVer, command), address), m_typeVer(typeVer) {}

BaseDeviceSerializationException::BaseDeviceSerializationException(const FireSystemElement& element,
                                                                   std::optional<std::uint16_t> command)
    : AddressException(deviceMessage(getAddressString(element), element.getClassInfo().getTypeAndVersion(), command),
                       element.getAddress()),
      m_typeVer(element.getClassInfo().getTypeAndVersion()) {}

BaseDeviceSerializationException::~BaseDeviceSerializationException() = default;

InternationalString BaseDeviceSerializationException::getAddressString(const AddressType& address) {
    return AddressText::stringFromAddressType(address, false);
}

InternationalString BaseDeviceSerializationException::getAddressString(const FireSystemElement& element) {
    const AbstractParam* param = element.getParam(kAddressParamId);
    const auto* addressParam = param == nullptr ? nullptr : kindCast<BaseAddressParam>(*param);
    if (addressParam == nullptr) {
        return {};
    }
    // Shown whole from its own top level, not relative to a container the element may
    // no longer be in.
    std::unique_ptr<VParam> copy = addressParam->clone();
    auto& shown = static_cast<BaseAddressParam&>(*copy);
    shown.setBaseLevel(addressParam->getAddress().getMaxLevel());
    return shown.toString();
}

InternationalString BaseDeviceSerializationException::getTypeVersionString(const TypeVer& typeVer) {
    return u" (" + DeviceInfoManager::getReference().getTypeVerString(typeVer) + u")";
}

InternationalString BaseDeviceSerializationException::getCommandString(std::uint16_t command) {
    const std::string digits = std::to_string(command);
    return u" - " + InternationalString(digits.begin(), digits.end());
}
