#pragma once

#include "Core/Model/Devices/DeviceInfo/EventCategory.h"
#include "Utils/Model/Base/InternationalString.h"

#include <compare>

// One event type: the small number that the device families and the core share for a
// kind of event (Fire 1, Trouble, Gas High Alarm ...), with its categories and its texts.
// Descriptors compare by id alone.
class EventDesc {
public:
    // The texts are read from the string table now; a name the table lacks is reported
    // and the name then shows the abbreviation.
    EventDesc(int id, EventCategory::EventCategory detailedCategory, EventCategory::EventCategory category,
              int nameStringId, int abbrevStringId);

    // Adds a copy of this descriptor to the event type list; false when the id is taken.
    bool registerEvent() const;

    int getId() const { return m_id; }
    EventCategory::EventCategory getDetailedCategory() const { return m_detailedCategory; }
    EventCategory::EventCategory getCategory() const { return m_category; }
    const InternationalString& getAbbrev() const { return m_abbrev; }
    const InternationalString& getName() const { return m_name; }
    int getNameStringId() const { return m_nameStringId; }
    int getAbbrevId() const { return m_abbrevStringId; }

    bool isGeneralAlarm() const;
    bool isPreAlarm() const { return m_category == EventCategory::PreAlarm; }
    bool isSupervisory() const { return m_category == EventCategory::Supervisory; }
    bool isSupressionAlarm() const { return m_category == EventCategory::Alarm; }
    bool isSuppressionControlEvent() const { return m_category == EventCategory::SuppressionControl; }
    bool isZoneControlEvent() const;
    bool isSystem() const { return m_category == EventCategory::System; }
    bool isTrouble() const { return !isGeneralAlarm() && !isSuppressionControlEvent(); }

    bool operator==(const EventDesc& other) const { return m_id == other.m_id; }
    std::strong_ordering operator<=>(const EventDesc& other) const { return m_id <=> other.m_id; }

private:
    int m_id;
    EventCategory::EventCategory m_detailedCategory;
    EventCategory::EventCategory m_category;
    InternationalString m_abbrev;
    InternationalString m_name;
    int m_nameStringId;
    int m_abbrevStringId;
};
