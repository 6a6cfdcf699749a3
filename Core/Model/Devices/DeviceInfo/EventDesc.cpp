#include "Core/Model/Devices/DeviceInfo/EventDesc.h"

#include "Core/Model/Devices/DeviceInfo/CatalogueText.h"
#include "Core/Model/Devices/DeviceInfo/EventTypeList.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"

#include <memory>

EventDesc::EventDesc(int id, EventCategory::EventCategory detailedCategory, EventCategory::EventCategory category,
                     int nameStringId, int abbrevStringId)
    : m_id(id),
      m_detailedCategory(detailedCategory),
      m_category(category),
      m_abbrev(loadStringFromResourceId(abbrevStringId)),
      m_nameStringId(nameStringId),
      m_abbrevStringId(abbrevStringId) {
    // A missing name leaves the abbreviation standing in, so the type is still shown.
    m_name = loadCatalogueText(nameStringId, u"EventDesc::EventDesc").value_or(m_abbrev);
}

bool EventDesc::registerEvent() const {
    auto copy = std::make_unique<EventDesc>(*this);
    return EventTypeList::getReference().addEventType(std::move(copy));
}

bool EventDesc::isGeneralAlarm() const {
    return m_category == EventCategory::Alarm || m_category == EventCategory::NonSupervisoryAlarm;
}

bool EventDesc::isZoneControlEvent() const {
    return m_category == EventCategory::SuppressionControl || m_category == EventCategory::ZoneControl;
}
