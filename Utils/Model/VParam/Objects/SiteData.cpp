#include "Utils/Model/VParam/Objects/SiteData.h"

SiteData::SiteData(std::uint32_t id, LogicalNode* logicalNode, const SiteUuid* uuid, const char16_t* abbreviation)
    : m_id(id),
      m_abbreviation(abbreviation != nullptr ? abbreviation : u""),
      m_pLogicalNode(logicalNode),
      m_uuid(uuid != nullptr ? *uuid : SiteUuid()) {}

void SiteData::assignUniqueUuid() {
    if (isNullUuid()) {
        m_uuid = SiteUuid::create();
    }
}
