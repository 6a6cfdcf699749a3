#include "Core/Model/Devices/Serialization/DeviceFrameHeader.h"

#include "Core/Model/Comms/Messages/MessageHeaderVisitor.h"
#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Time/VersionParam.h"

namespace {

constexpr std::uint16_t FirmwareVersionParamId = 508;

}  // namespace

DeviceFrameHeader::DeviceFrameHeader() : VMessageHeader(0) {}

DeviceFrameHeader::DeviceFrameHeader(std::uint16_t command, const AddressType& address,
                                     const TypeVer& deviceTypeAndVersion)
    : VMessageHeader(command, address), m_deviceTypeAndVersion(deviceTypeAndVersion) {}

DeviceFrameHeader::DeviceFrameHeader(std::uint16_t command, const FireSystemElement& element)
    : DeviceFrameHeader(command, element.getAddress(), getElementTypeAndVersion(element)) {}

DeviceFrameHeader::~DeviceFrameHeader() = default;

TypeVer DeviceFrameHeader::getElementTypeAndVersion(const FireSystemElement& element) {
    const ElementClassInfo& info = element.getClassInfo();
    const auto* version = dynamic_cast<const VersionParam*>(element.getParam(FirmwareVersionParamId));
    if (version == nullptr) {
        VAssertDoAssertion(u"getDeviceVersion", __LINE__, "pVersion != NULL");
        return info.getTypeAndVersion();
    }
    if (!version->isEmpty() && info.getInfoForVersion(version->getVersion()) != nullptr) {
        return TypeVer(info.getId(), version->getVersion());
    }
    return info.getTypeAndVersion();
}

std::unique_ptr<VMessageHeader> DeviceFrameHeader::clone() const {
    return std::make_unique<DeviceFrameHeader>(*this);
}

void DeviceFrameHeader::accept(MessageHeaderVisitor& visitor) const {
    visitor.visitDeviceFrameHeader(*this);
}
