#pragma once

#include "Utils/Model/VParam/Objects/ElementModelFwd.h"
#include "Utils/Model/VParam/Objects/SiteData.h"
#include "Utils/Model/CoreUtils/VSingleton.h"
#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <map>
#include <memory>

// Hands out the run-time ids of sites (1 to 65535, afresh in every run), keeps each
// site's abbreviation unique (ignoring case) and its UUID, through which sites reach files.
//
// One instance serves the program; it takes no lock: callers use it from one thread at a
// time. (An instance of its own may be made, e.g. by tests.)
class SiteAddressManager : public VSingleton<SiteAddressManager> {
public:
    static constexpr std::size_t maxSiteAbbrevLength = 4;

    SiteAddressManager();
    ~SiteAddressManager() override;

    // A new site for the element, abbreviated after its id; 0 (reported) when every id is
    // in use.
    std::uint32_t allocateId(LogicalNode* logicalNode);
    // The site of the UUID, adopting the site of the abbreviation when that has no UUID
    // yet, else a new site; 0 (reported) when every id is in use.
    std::uint32_t allocateId(const char16_t* uuidText, const InternationalString& abbreviation);
    // The site of the abbreviation, else a new site with exactly that abbreviation.
    std::uint32_t allocateIdForAbbrev(const InternationalString& abbreviation);
    // Detaches the site from its element; a site without UUID is freed.
    void releaseId(std::uint32_t id);

    std::uint32_t getIdFromAbbrev(const InternationalString& abbreviation) const;
    std::uint32_t findSiteByUUIDStr(const char16_t* uuidText) const;
    SiteData* getSite(std::uint32_t id) const;
    InternationalString getAbbrev(std::uint32_t id) const;
    LogicalNode* getElement(std::uint32_t id) const;
    void setElement(std::uint32_t id, LogicalNode* logicalNode);
    // Gives the site its UUID; returns the id to use (another site's when it has the UUID).
    std::uint32_t setSiteUuid(std::uint32_t id, const char16_t* uuidText);
    void changeAbbrev(std::uint32_t id, const InternationalString& abbreviation);
    // The abbreviation nearest the text that no site uses (the text itself when free).
    InternationalString getClosestUniqueAbbrev(const InternationalString& requested);

    std::size_t getSiteCount() const { return m_sites.size(); }

private:
    using SiteMap = std::map<std::uint32_t, std::unique_ptr<SiteData>>;
    using AbbrevIndex = std::map<InternationalString, SiteData*>;

    static InternationalString toIndexKey(const InternationalString& abbreviation);
    static InternationalString getNonDigitalAbbrev(const InternationalString& text);

    std::uint32_t grabFirstFreeId();
    void addSite(std::unique_ptr<SiteData> site);
    SiteData* findSiteByUUID(const SiteUuid& uuid) const;
    SiteData* findByAbbrev(const InternationalString& abbreviation) const;
    bool isAbbrevUsed(const InternationalString& abbreviation) const;
    InternationalString grabNextDefaultAbbreviation(const InternationalString& stem);
    bool decrementDefaultAbbrev();

    SiteMap m_sites;
    AbbrevIndex m_abbrevIndex;
    std::uint32_t m_firstFreeHint = 1;
    InternationalString m_lastBase;
    int m_stemCounter = 2;
    int m_numberCounter = 2;
    InternationalString m_defaultAbbrev;
};
