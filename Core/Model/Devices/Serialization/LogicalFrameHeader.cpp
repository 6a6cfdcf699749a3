#include "Core/Model/Devices/Serialization/LogicalFrameHeader.h"

LogicalFrameHeader::LogicalFrameHeader() = default;

LogicalFrameHeader::LogicalFrameHeader(const AddressType& address, const TypeVer& deviceTypeAndVersion,
                                       const InternationalString& parentSiteAbbrev)
    : DeviceFrameHeader(0, address, deviceTypeAndVersion), m_parentSiteAbbrev(parentSiteAbbrev) {}

LogicalFrameHeader::~LogicalFrameHeader() = default;

std::unique_ptr<VMessageHeader> LogicalFrameHeader::clone() const {
    return std::make_unique<LogicalFrameHeader>(*this);
}
