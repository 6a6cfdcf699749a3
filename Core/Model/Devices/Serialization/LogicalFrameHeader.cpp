#include "Core/Model/Devices/Serialization/LogicalFrameHeader.h"

#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Core/Model/Devices/ParamObjs/LogicalNode.h"

LogicalFrameHeader::LogicalFrameHeader() = default;

LogicalFrameHeader::LogicalFrameHeader(const AddressType& address, const TypeVer& deviceTypeAndVersion,
                                       const InternationalString& parentSiteAbbrev)
    : DeviceFrameHeader(0, address, deviceTypeAndVersion), m_parentSiteAbbrev(parentSiteAbbrev) {}

LogicalFrameHeader::LogicalFrameHeader(const FireSystemElement& element) : DeviceFrameHeader(0, element) {
    if (const auto* site = dynamic_cast<const LogicalNode*>(element.getParentDevice())) {
        m_parentSiteAbbrev = site->getSiteAbbrev();
    }
}

LogicalFrameHeader::~LogicalFrameHeader() = default;

std::unique_ptr<VMessageHeader> LogicalFrameHeader::clone() const {
    return std::make_unique<LogicalFrameHeader>(*this);
}
