#pragma once

#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Utils/Model/Base/InternationalString.h"

#include <vector>

class PacketFramer;
class SendStream;

// An element that groups others by site rather than by wiring. A logical node owns a
// site address from the site address manager, with a site abbreviation unique in the
// program, and every element below it carries that site address in its own address.
class LogicalNode : public FireSystemElement {
public:
    static constexpr std::uint16_t NameParamId = 502;
    static constexpr std::uint16_t SiteAbbrevParamId = 800;

    // Gives back the site address when this node allocated it.
    ~LogicalNode() override;

    std::unique_ptr<FireSystemElement> clone() const override;
    bool isLogicalNode() const override { return true; }
    // Ignored: a node's address follows its site, through its own site operations only.
    void setAddress(const AddressType& address) override;
    // The element's setup, then a new site address and its abbreviation from the manager.
    void setup(ParamObjectFactory* factory) override;

    // The text of the abbreviation parameter.
    InternationalString getSiteAbbrev() const;
    // Reconciles the node's abbreviation with the site address manager after the node's
    // parameters were read: the manager learns a new abbreviation, or the node adopts the
    // site that already carries it.
    void synchronizeSiteAddress();
    // The site abbreviations (in upper case, in text order) used by more than one logical
    // node at or below this one; the walk does not enter elements that are no logical node.
    std::vector<InternationalString> findDuplicateSiteAbbreviations() const;
    // The elements below the element that the system opens connections to themselves, in
    // tree order (body in LogicalNodeDevices.cpp).
    static std::vector<FireSystemElement*> getConnectableDevices(const FireSystemElement& element);
    // Writes the node's own parameter packets; the flag is not used.
    virtual bool serializeNode(SendStream& stream, PacketFramer* framer, bool flag) const;

protected:
    explicit LogicalNode(const ElementClassInfo& info);
    // A copy never owns a site address.
    LogicalNode(const LogicalNode& other);

private:
    void allocateSiteAddress();
    void releaseSiteAddress();
    void informSiteManagerOfAbbrevChange();
    void setSiteAddress(std::uint16_t site);
    void setSiteAbbrevParam(const InternationalString& abbreviation);

    bool m_doesOwnAddress = false;
};
