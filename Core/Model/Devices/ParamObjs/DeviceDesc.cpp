#include "Core/Model/Devices/ParamObjs/DeviceDesc.h"

#include "Core/Model/Devices/DeviceInfo/DeviceInfoManager.h"
#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/UnsignedIntegerParam.h"

namespace {

constexpr std::uint16_t kSerialNumberParam = 1001;

}  // namespace

DeviceDesc::DeviceDesc(const FireSystemElement& element)
    : m_address(element.getAddress()),
      m_classId(element.getClassInfo().getId()),
      m_serialNumber(getSerialNumber(element)) {}

DeviceDesc::DeviceDesc(const FireSystemElement* element) : DeviceDesc() {
    if (element != nullptr) {
        *this = DeviceDesc(*element);
    }
}

const ElementClassInfo* DeviceDesc::getElementInfo() const {
    return m_classId == 0 ? nullptr : DeviceInfoManager::getReference().getDeviceInfo(m_classId);
}

std::uint32_t DeviceDesc::getSerialNumber(const FireSystemElement& element) {
    const AbstractParam* param = element.getParam(kSerialNumberParam);
    if (const auto* signedParam = dynamic_cast<const IntegerParam*>(param)) {
        return signedParam->isEmpty() ? 0 : static_cast<std::uint32_t>(signedParam->getValue());
    }
    if (const auto* unsignedParam = dynamic_cast<const UnsignedIntegerParam*>(param)) {
        return unsignedParam->isEmpty() ? 0 : unsignedParam->getValue();
    }
    return 0;
}
