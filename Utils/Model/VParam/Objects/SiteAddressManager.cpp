#include "Utils/Model/VParam/Objects/SiteAddressManager.h"

#include "Utils/Model/Base/VAssert.h"

#include <cwctype>
#include <string>

namespace {

constexpr std::uint32_t kLastSiteId = 65535;

InternationalString decimal(long long value) { return InternationalString::fromAscii(std::to_string(value)); }

bool startsWith(const InternationalString& text, const InternationalString& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

SiteAddressManager::SiteAddressManager() = default;
SiteAddressManager::~SiteAddressManager() = default;

InternationalString SiteAddressManager::toIndexKey(const InternationalString& abbreviation) {
    InternationalString key(abbreviation);
    for (char16_t& unit : key) {
        if (unit < 0xD800 || unit > 0xDFFF) {
            unit = static_cast<char16_t>(std::towupper(static_cast<std::wint_t>(unit)));
        }
    }
    return key;
}

InternationalString SiteAddressManager::getNonDigitalAbbrev(const InternationalString& text) {
    InternationalString stem = text.substr(0, std::min(text.size(), maxSiteAbbrevLength));
    while (!stem.empty() && stem.back() >= u'0' && stem.back() <= u'9') {
        stem.pop_back();
    }
    return stem;
}

// ---- the register ----------------------------------------------------------------------------

std::uint32_t SiteAddressManager::grabFirstFreeId() {
    for (std::uint32_t id = m_firstFreeHint; id <= kLastSiteId; ++id) {
        if (m_sites.find(id) == m_sites.end()) {
            m_firstFreeHint = id + 1;
            return id;
        }
    }
    // Every id is in use: handing out one again would merge two sites.
    VAssertDoAssertion(u"SiteAddressManager::grabFirstFreeId", __LINE__, "false");
    return 0;
}

void SiteAddressManager::addSite(std::unique_ptr<SiteData> site) {
    if (!site) {
        VAssertDoAssertion(u"SiteAddressManager::addSite", __LINE__, "pSite != NULL");
        return;
    }
    if (getSite(site->getId()) != nullptr) {
        VAssertDoAssertion(u"SiteAddressManager::addSite", __LINE__, "getSite(pSite->getId()) == NULL");
        return;
    }
    SiteData* raw = site.get();
    m_sites.emplace(raw->getId(), std::move(site));
    m_abbrevIndex[toIndexKey(raw->getAbbrev())] = raw;
}

SiteData* SiteAddressManager::getSite(std::uint32_t id) const {
    const auto it = m_sites.find(id);
    return it != m_sites.end() ? it->second.get() : nullptr;
}

SiteData* SiteAddressManager::findSiteByUUID(const SiteUuid& uuid) const {
    for (const auto& [id, site] : m_sites) {
        if (*site == uuid) {
            return site.get();
        }
    }
    return nullptr;
}

SiteData* SiteAddressManager::findByAbbrev(const InternationalString& abbreviation) const {
    const auto it = m_abbrevIndex.find(toIndexKey(abbreviation));
    return it != m_abbrevIndex.end() ? it->second : nullptr;
}

bool SiteAddressManager::isAbbrevUsed(const InternationalString& abbreviation) const {
    return m_abbrevIndex.find(toIndexKey(abbreviation)) != m_abbrevIndex.end();
}

// ---- allocation ----------------------------------------------------------------------------

std::uint32_t SiteAddressManager::allocateId(LogicalNode* logicalNode) {
    const std::uint32_t id = grabFirstFreeId();
    if (id == 0) {
        return 0;
    }
    const InternationalString abbreviation = getClosestUniqueAbbrev(decimal(id % 10000));
    addSite(std::make_unique<SiteData>(id, logicalNode, nullptr, abbreviation.c_str()));
    return id;
}

std::uint32_t SiteAddressManager::allocateId(const char16_t* uuidText, const InternationalString& abbreviation) {
    const SiteUuid uuid = getUUIDFromString(uuidText);
    if (const SiteData* site = findSiteByUUID(uuid)) {
        return site->getId();
    }
    InternationalString siteAbbrev(abbreviation);
    if (SiteData* holder = findByAbbrev(abbreviation)) {
        if (holder->isNullUuid()) {
            holder->setUuid(uuid);
            return holder->getId();
        }
        siteAbbrev = getClosestUniqueAbbrev(abbreviation);
    }
    const std::uint32_t id = grabFirstFreeId();
    if (id == 0) {
        return 0;
    }
    addSite(std::make_unique<SiteData>(id, nullptr, &uuid, siteAbbrev.c_str()));
    return id;
}

std::uint32_t SiteAddressManager::allocateIdForAbbrev(const InternationalString& abbreviation) {
    if (abbreviation.size() > maxSiteAbbrevLength) {
        VAssertDoAssertion(u"SiteAddressManager::allocateIdForAbbrev", __LINE__,
                           "siteAbbrev.length() <= maxSiteAbbrevLength");
    }
    if (const SiteData* site = findByAbbrev(abbreviation)) {
        return site->getId();
    }
    const std::uint32_t id = grabFirstFreeId();
    if (id == 0) {
        return 0;
    }
    addSite(std::make_unique<SiteData>(id, nullptr, nullptr, abbreviation.c_str()));
    return id;
}

void SiteAddressManager::releaseId(std::uint32_t id) {
    SiteData* site = getSite(id);
    if (site == nullptr) {
        VAssertDoAssertion(u"SiteAddressManager::releaseId", __LINE__, "false");
        return;
    }
    if (site->getAbbrev().empty()) {
        VAssertDoAssertion(u"SiteAddressManager::releaseId", __LINE__, "!pSite->getAbbrev().empty()");
    }
    site->clearLogicalNode();
    if (!site->isNullUuid()) {
        // Its UUID keeps finding the same id for the rest of the run.
        return;
    }
    m_firstFreeHint = std::min(m_firstFreeHint, id);
    const auto indexIt = m_abbrevIndex.find(toIndexKey(site->getAbbrev()));
    if (indexIt != m_abbrevIndex.end() && indexIt->second == site) {
        m_abbrevIndex.erase(indexIt);
    }
    const auto siteIt = m_sites.find(id);
    if (siteIt == m_sites.end()) {
        VAssertDoAssertion(u"SiteAddressManager::releaseId", __LINE__, "siteIt != m_sites.end()");
        return;
    }
    if (siteIt->second.get() != site) {
        VAssertDoAssertion(u"SiteAddressManager::releaseId", __LINE__, "siteIt->second == pSite");
        return;
    }
    m_sites.erase(siteIt);
}

// ---- queries and changes -------------------------------------------------------------------

std::uint32_t SiteAddressManager::getIdFromAbbrev(const InternationalString& abbreviation) const {
    const SiteData* site = findByAbbrev(abbreviation);
    return site != nullptr ? site->getId() : 0;
}

std::uint32_t SiteAddressManager::findSiteByUUIDStr(const char16_t* uuidText) const {
    if (uuidText == nullptr || *uuidText == u'\0') {
        return 0;
    }
    const SiteData* site = findSiteByUUID(getUUIDFromString(uuidText));
    return site != nullptr ? site->getId() : 0;
}

InternationalString SiteAddressManager::getAbbrev(std::uint32_t id) const {
    const SiteData* site = getSite(id);
    return site != nullptr ? site->getAbbrev() : InternationalString();
}

LogicalNode* SiteAddressManager::getElement(std::uint32_t id) const {
    const SiteData* site = getSite(id);
    return site != nullptr ? site->getLogicalNode() : nullptr;
}

void SiteAddressManager::setElement(std::uint32_t id, LogicalNode* logicalNode) {
    SiteData* site = getSite(id);
    if (site == nullptr) {
        VAssertDoAssertion(u"SiteAddressManager::setElement", __LINE__, "false");
        return;
    }
    if (site->getAbbrev().empty()) {
        VAssertDoAssertion(u"SiteAddressManager::setElement", __LINE__, "!pSite->getAbbrev().empty()");
    }
    if (site->getLogicalNode() != nullptr) {
        VAssertDoAssertion(u"SiteAddressManager::setElement", __LINE__, "pSite->getLogicalNode() == NULL");
    }
    site->setLogicalNode(logicalNode);
}

std::uint32_t SiteAddressManager::setSiteUuid(std::uint32_t id, const char16_t* uuidText) {
    if (uuidText == nullptr || *uuidText == u'\0') {
        VAssertDoAssertion(u"SiteAddressManager::setSiteUuid", __LINE__, "false");
        return id;
    }
    SiteData* site = getSite(id);
    if (site == nullptr) {
        VAssertDoAssertion(u"SiteAddressManager::setSiteUuid", __LINE__, "pSite != NULL");
        return id;
    }
    if (site->getUUIDStr() == InternationalString(uuidText)) {
        return id;
    }
    const SiteUuid uuid = getUUIDFromString(uuidText);
    if (const SiteData* other = findSiteByUUID(uuid); other != nullptr && other != site) {
        if (!site->isNullUuid()) {
            VAssertDoAssertion(u"SiteAddressManager::setSiteUuid", __LINE__, "pSite->isNullUuid()");
        }
        return other->getId();
    }
    if (!site->isNullUuid()) {
        VAssertDoAssertion(u"SiteAddressManager::setSiteUuid", __LINE__, "pSite->isNullUuid()");
    }
    site->setUuid(uuid);
    return id;
}

void SiteAddressManager::changeAbbrev(std::uint32_t id, const InternationalString& abbreviation) {
    SiteData* site = getSite(id);
    if (site == nullptr) {
        VAssertDoAssertion(u"SiteAddressManager::changeAbbrev", __LINE__, "false");
        return;
    }
    const InternationalString oldAbbrev = site->getAbbrev();
    if (oldAbbrev == abbreviation) {
        return;
    }
    const InternationalString oldKey = toIndexKey(oldAbbrev);
    if (oldKey == toIndexKey(abbreviation)) {
        site->setAbbrev(abbreviation);
        return;
    }
    const auto oldIt = m_abbrevIndex.find(oldKey);
    if (oldIt == m_abbrevIndex.end()) {
        VAssertDoAssertion(u"SiteAddressManager::changeAbbrev", __LINE__, "it != m_abbrevIndex.end()");
    }
    site->setAbbrev(abbreviation);
    if (oldIt != m_abbrevIndex.end() && oldIt->second == site) {
        // Another site may share the old abbreviation (in another case): it keeps the key.
        SiteData* heir = nullptr;
        for (const auto& [siteId, candidate] : m_sites) {
            if (candidate.get() != site && toIndexKey(candidate->getAbbrev()) == oldKey) {
                heir = candidate.get();
                break;
            }
        }
        if (heir != nullptr) {
            oldIt->second = heir;
        } else {
            m_abbrevIndex.erase(oldIt);
        }
    }
    m_abbrevIndex[toIndexKey(abbreviation)] = site;
}

// ---- unique abbreviations ------------------------------------------------------------------

InternationalString SiteAddressManager::getClosestUniqueAbbrev(const InternationalString& requested) {
    InternationalString candidate(requested);
    InternationalString stem = getNonDigitalAbbrev(requested);
    if (!stem.empty()) {
        if (!m_lastBase.empty() && stem.size() > m_lastBase.size() && startsWith(stem, m_lastBase)) {
            stem = m_lastBase;
        }
        if (stem != m_lastBase) {
            m_stemCounter = 2;
        }
    }
    while (isAbbrevUsed(candidate)) {
        int& counter = stem.empty() ? m_numberCounter : m_stemCounter;
        const int number = counter++;
        candidate = stem + decimal(number);
        if (candidate.size() > maxSiteAbbrevLength) {
            const std::size_t excess = candidate.size() - maxSiteAbbrevLength;
            if (stem.size() > excess && stem != m_defaultAbbrev) {
                stem.resize(stem.size() - excess);
            } else {
                stem = grabNextDefaultAbbreviation(stem);
                if (stem.empty()) {
                    VAssertDoAssertion(u"SiteAddressManager::getClosestUniqueAbbrev", __LINE__, "false");
                    break;
                }
            }
            candidate = stem + u"0";
            m_stemCounter = 1;
        }
        if (candidate.size() > maxSiteAbbrevLength) {
            VAssertDoAssertion(u"SiteAddressManager::getClosestUniqueAbbrev", __LINE__,
                               "siteAbbrev.GetLength() <= maxSiteAbbrevLength");
        }
    }
    if (!stem.empty()) {
        m_lastBase = stem;
    }
    if (isAbbrevUsed(candidate)) {
        VAssertDoAssertion(u"SiteAddressManager::getClosestUniqueAbbrev", __LINE__,
                           "findAbbrevIt(siteAbbrev) == m_abbrevIndex.end()");
    }
    return candidate;
}

InternationalString SiteAddressManager::grabNextDefaultAbbreviation(const InternationalString& stem) {
    if (m_defaultAbbrev.empty() || m_defaultAbbrev == stem) {
        m_stemCounter = 0;
        if (!decrementDefaultAbbrev()) {
            return {};
        }
    }
    return m_defaultAbbrev;
}

// zz, zy, ..., za, yz, ..., aa, zzz, ..., aaaa, then no more.
bool SiteAddressManager::decrementDefaultAbbrev() {
    if (m_defaultAbbrev.empty()) {
        m_defaultAbbrev = u"zz";
        return true;
    }
    for (std::size_t i = m_defaultAbbrev.size(); i-- > 0;) {
        if (m_defaultAbbrev[i] > u'a') {
            --m_defaultAbbrev[i];
            return true;
        }
        m_defaultAbbrev[i] = u'z';
    }
    if (m_defaultAbbrev.size() < maxSiteAbbrevLength) {
        m_defaultAbbrev += u'z';
        return true;
    }
    return false;
}
