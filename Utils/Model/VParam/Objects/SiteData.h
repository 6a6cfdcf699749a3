#pragma once

#include "Utils/Model/VParam/Objects/ElementModelFwd.h"
#include "Utils/Model/VParam/Objects/SiteUuid.h"
#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>

// The record of one site: its run-time id (the site address of its elements' addresses),
// its abbreviation, the logical node that stands for it (not owned) and its UUID.
class SiteData {
public:
    SiteData(std::uint32_t id, LogicalNode* logicalNode, const SiteUuid* uuid = nullptr,
             const char16_t* abbreviation = nullptr);

    std::uint32_t getId() const { return m_id; }
    const InternationalString& getAbbrev() const { return m_abbreviation; }
    void setAbbrev(const InternationalString& abbreviation) { m_abbreviation = abbreviation; }
    LogicalNode* getLogicalNode() const { return m_pLogicalNode; }
    void setLogicalNode(LogicalNode* logicalNode) { m_pLogicalNode = logicalNode; }
    void clearLogicalNode() { m_pLogicalNode = nullptr; }
    const SiteUuid& getUUID() const { return m_uuid; }
    InternationalString getUUIDStr() const { return m_uuid.toString(); }
    bool isNullUuid() const { return m_uuid.isNil(); }
    // Gives a site without UUID a new one; a site with one keeps it.
    void assignUniqueUuid();

    bool operator==(const SiteUuid& uuid) const { return m_uuid == uuid; }
    bool operator==(const SiteData& other) const { return m_id == other.m_id; }
    bool operator!=(const SiteData& other) const { return m_id != other.m_id; }

private:
    friend class SiteAddressManager;
    void setUuid(const SiteUuid& uuid) { m_uuid = uuid; }

    std::uint32_t m_id;
    InternationalString m_abbreviation;
    LogicalNode* m_pLogicalNode;
    SiteUuid m_uuid;
};
