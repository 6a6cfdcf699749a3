#include "Core/Model/Devices/DeviceInfo/EventMapper.h"

#include "Core/Model/Devices/DeviceInfo/EventTypeList.h"
#include "Utils/Model/Base/VAssert.h"

#include <algorithm>

EventMapper::EventMapper(std::vector<int> ids) : m_ids(std::move(ids)) {}

EventMapper::EventMapper(const int* ids, std::size_t count) : m_ids(ids, ids + count) {}

std::unique_ptr<StringMapper> EventMapper::clone() const { return std::make_unique<EventMapper>(*this); }

bool EventMapper::holds(std::int32_t id) const { return std::binary_search(m_ids.begin(), m_ids.end(), id); }

InternationalString EventMapper::getString(std::int32_t id) const {
    if (!holds(id)) {
        return {};
    }
    const EventDesc* event = EventTypeList::getReference().find(id);
    if (event == nullptr) {
        VAssertDoAssertion(u"EventMapper::getString", __LINE__, "pEvent != NULL");
        return {};
    }
    return event->getName();
}

std::int32_t EventMapper::getIndexOf(std::u16string_view name) const {
    const EventDesc* event = EventTypeList::getReference().findName(name);
    if (event == nullptr) {
        VAssertDoAssertion(u"EventMapper::getIndexOf", __LINE__, "pEvent != NULL");
        return -1;
    }
    return event->getId();
}

// An empty set has no bounds; it answers 0 rather than read past its end.
std::int32_t EventMapper::getMin() const { return m_ids.empty() ? 0 : m_ids.front(); }

std::int32_t EventMapper::getMax() const { return m_ids.empty() ? 0 : m_ids.back(); }

bool EventMapper::isEmpty(std::int32_t id) const { return !holds(id); }
