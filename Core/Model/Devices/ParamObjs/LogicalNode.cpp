#include "Core/Model/Devices/ParamObjs/LogicalNode.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Objects/SiteAddressManager.h"

#include <cwctype>
#include <map>

namespace {

InternationalString toUpper(const InternationalString& text) {
    InternationalString upper(text);
    for (char16_t& unit : upper) {
        if (unit < 0xD800 || unit > 0xDFFF) {
            unit = static_cast<char16_t>(std::towupper(static_cast<std::wint_t>(unit)));
        }
    }
    return upper;
}

SiteAddressManager& sites() {
    return SiteAddressManager::getReference();
}

}  // namespace

LogicalNode::LogicalNode(const ElementClassInfo& info) : FireSystemElement(info) {}

LogicalNode::LogicalNode(const LogicalNode& other) : FireSystemElement(other) {}

LogicalNode::~LogicalNode() {
    releaseSiteAddress();
}

std::unique_ptr<FireSystemElement> LogicalNode::clone() const {
    return std::unique_ptr<FireSystemElement>(new LogicalNode(*this));
}

void LogicalNode::setAddress(const AddressType& /*address*/) {}

void LogicalNode::setup(ParamObjectFactory* factory) {
    FireSystemElement::setup(factory);
    allocateSiteAddress();
}

InternationalString LogicalNode::getSiteAbbrev() const {
    const auto* abbrev = dynamic_cast<const StringParam*>(getParam(SiteAbbrevParamId));
    if (abbrev == nullptr) {
        VAssertDoAssertion(u"LogicalNode::getSiteAbbrev", __LINE__, "pSiteAbbrev != NULL");
        return {};
    }
    return abbrev->getValue();
}

void LogicalNode::setSiteAbbrevParam(const InternationalString& abbreviation) {
    auto* abbrev = dynamic_cast<StringParam*>(getEditableParam(SiteAbbrevParamId));
    if (abbrev == nullptr) {
        VAssertDoAssertion(u"LogicalNode::setSiteAbbrevParam", __LINE__, "pSiteAbbrev != NULL");
        return;
    }
    *abbrev = abbreviation;
}

void LogicalNode::setSiteAddress(std::uint16_t site) {
    AddressType address = getAddress();
    address.setSiteAddress(site);
    FireSystemElement::setAddress(address);  // this class's own override ignores addresses
}

void LogicalNode::allocateSiteAddress() {
    if (m_doesOwnAddress) {
        VAssertDoAssertion(u"LogicalNode::allocateSiteAddress", __LINE__, "!m_doesOwnAddress");
        return;
    }
    m_doesOwnAddress = true;
    const std::uint32_t id = sites().allocateId(this);
    AddressType siteOnly;
    siteOnly.setSiteAddress(static_cast<std::uint16_t>(id));
    FireSystemElement::setAddress(siteOnly);
    setSiteAbbrevParam(sites().getAbbrev(id));
}

void LogicalNode::releaseSiteAddress() {
    if (!m_doesOwnAddress) {
        return;
    }
    m_doesOwnAddress = false;
    sites().releaseId(getAddress().getSiteAddress());
}

void LogicalNode::informSiteManagerOfAbbrevChange() {
    const std::uint32_t id = getAddress().getSiteAddress();
    const InternationalString abbreviation = getSiteAbbrev();
    if (abbreviation != sites().getAbbrev(id)) {
        sites().changeAbbrev(id, abbreviation);
    }
}

void LogicalNode::synchronizeSiteAddress() {
    const std::uint32_t siteNo = getAddress().getSiteAddress();
    SiteData* site = sites().getSite(siteNo);
    if (site == nullptr) {
        VAssertDoAssertion(u"LogicalNode::synchronizeSiteAddress", __LINE__, "pSite != NULL");
        return;
    }
    const InternationalString abbreviation = getSiteAbbrev();
    if (site->getAbbrev() == abbreviation) {
        return;
    }
    if (!site->isNullUuid()) {
        informSiteManagerOfAbbrevChange();
        return;
    }
    const std::uint32_t otherSiteId = sites().getIdFromAbbrev(abbreviation);
    if (otherSiteId == siteNo) {
        VAssertDoAssertion(u"LogicalNode::synchronizeSiteAddress", __LINE__, "otherSiteId != siteNo");
    }
    if (otherSiteId == siteNo || otherSiteId == 0 || sites().getElement(otherSiteId) != nullptr) {
        informSiteManagerOfAbbrevChange();
        return;
    }
    // Adopt the site that already carries the abbreviation, and give up our own.
    sites().setElement(otherSiteId, this);
    setSiteAddress(static_cast<std::uint16_t>(otherSiteId));
    if (m_doesOwnAddress) {
        sites().releaseId(siteNo);
    }
    m_doesOwnAddress = true;
}

std::vector<InternationalString> LogicalNode::findDuplicateSiteAbbreviations() const {
    std::map<InternationalString, int> counts;
    std::vector<const LogicalNode*> pending{this};
    while (!pending.empty()) {
        const LogicalNode* node = pending.back();
        pending.pop_back();
        ++counts[toUpper(sites().getAbbrev(node->getAddress().getSiteAddress()))];
        for (TreeNode* child : node->getChildren()) {
            if (const auto* childNode = dynamic_cast<const LogicalNode*>(child)) {
                pending.push_back(childNode);
            }
        }
    }
    std::vector<InternationalString> duplicates;
    for (const auto& [abbreviation, count] : counts) {
        if (count > 1) {
            duplicates.push_back(abbreviation);
        }
    }
    return duplicates;
}

bool LogicalNode::serializeNode(SendStream& stream, PacketFramer* framer, bool /*flag*/) const {
    return serialize(stream, framer, false);
}
