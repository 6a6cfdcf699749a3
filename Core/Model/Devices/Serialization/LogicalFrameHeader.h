#pragma once

#include "Core/Model/Devices/Serialization/DeviceFrameHeader.h"

class LogicalFrameBuilder;

// The header of a device below a logical node: a device frame header with the full
// address (network included) and the abbreviation of the parent site, at most 4 units.
class LogicalFrameHeader : public DeviceFrameHeader {
public:
    // Command 0, as every logical frame has.
    LogicalFrameHeader(const AddressType& address, const TypeVer& deviceTypeAndVersion,
                       const InternationalString& parentSiteAbbrev);
    // Command 0, the element's address, type and version, and the abbreviation of the site
    // the element stands in directly (empty when its parent is not a site).
    explicit LogicalFrameHeader(const FireSystemElement& element);
    LogicalFrameHeader(const LogicalFrameHeader&) = default;
    LogicalFrameHeader& operator=(const LogicalFrameHeader&) = default;
    ~LogicalFrameHeader() override;

    std::unique_ptr<VMessageHeader> clone() const override;

    InternationalString getParentSiteAbbrev() const { return m_parentSiteAbbrev; }
    void setParentSiteAbbrev(const InternationalString& abbrev) { m_parentSiteAbbrev = abbrev; }

protected:
    // An empty abbreviation on the empty device frame header.
    LogicalFrameHeader();
    friend class LogicalFrameBuilder;

private:
    InternationalString m_parentSiteAbbrev;
};
