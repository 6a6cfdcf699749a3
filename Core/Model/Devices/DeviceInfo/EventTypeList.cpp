#include "Core/Model/Devices/DeviceInfo/EventTypeList.h"

#include "Utils/Model/Base/VAssert.h"

#include <array>

namespace {

using namespace EventCategory;

struct StandardType {
    int id;
    ::EventCategory::EventCategory detailed;
    ::EventCategory::EventCategory category;
    int nameText;
    int abbrevText;
};

// Ids 13 and 14 are no standard types; 35320 is a blank text.
constexpr std::array<StandardType, 18> kStandardTypes{{
    {0, None, None, 35320, 35320},
    {1, Alert, PreAlarm, 653, 802},
    {2, Action, PreAlarm, 652, 804},
    {4, Fire1, Alarm, 805, 806},
    {5, Fire2, Alarm, 807, 808},
    {6, Trouble, Trouble, 35172, 35173},
    {3, Fire1, Alarm, 35105, 35106},
    {7, Supervisory, Supervisory, 35174, 35175},
    {8, Supervisory, Supervisory, 36001, 35175},
    {9, Supervisory, Supervisory, 36002, 35194},
    {10, Supervisory, Supervisory, 36003, 35196},
    {11, GasLowAlarm, PreAlarm, 1801, 1804},
    {12, GasHighAlarm, Alarm, 1800, 1805},
    {15, Temperature, Alarm, 13503, 1808},
    {16, Humidity, Alarm, 1810, 1809},
    {17, Analytics, Analytics, 1820, 1217},
    {18, Addressability, Addressability, 1832, 1833},
    {19, Scan, Scan, 45078, 45078},
}};

}  // namespace

EventTypeList::EventTypeList() {
    for (const StandardType& type : kStandardTypes) {
        addEventType(std::make_unique<EventDesc>(type.id, type.detailed, type.category, type.nameText, type.abbrevText));
    }
}

EventTypeList::~EventTypeList() = default;

bool EventTypeList::addEventType(std::unique_ptr<EventDesc>&& desc) {
    if (desc == nullptr) {
        VAssertDoAssertion(u"EventTypeList::addEventType", __LINE__, "pEvent != NULL");
        return false;
    }
    const int id = desc->getId();
    if (m_events.contains(id)) {
        return false;
    }
    m_events.emplace(id, std::move(desc));
    return true;
}

const EventDesc* EventTypeList::find(int id) const {
    const auto it = m_events.find(id);
    return it != m_events.end() ? it->second.get() : nullptr;
}

const EventDesc* EventTypeList::findName(std::u16string_view name) const {
    for (const auto& [id, desc] : m_events) {
        if (desc->getName() == name) {
            return desc.get();
        }
    }
    return nullptr;
}

std::vector<const EventDesc*> EventTypeList::getAllEvents() const {
    std::vector<const EventDesc*> events;
    events.reserve(m_events.size());
    for (const auto& [id, desc] : m_events) {
        events.push_back(desc.get());
    }
    return events;
}
