#pragma once

#include "Core/Model/Devices/DeviceInfo/EventDesc.h"
#include "Utils/Model/CoreUtils/VSingleton.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

// The process-wide list of event types: the standard ones, made on first use, and those
// the device families add as they load. The list only grows.
class EventTypeList : public VSingleton<EventTypeList> {
    friend class VSingleton<EventTypeList>;

public:
    using VSingleton<EventTypeList>::destroy;
    using VSingleton<EventTypeList>::replace;

    // Takes the descriptor when its id is free and answers true; otherwise the list is
    // unchanged, the caller keeps the descriptor and the answer is false. A null
    // descriptor is reported.
    bool addEventType(std::unique_ptr<EventDesc>&& desc);
    // The descriptor of an id, null for an id the list does not hold.
    const EventDesc* find(int id) const;
    // The first descriptor in id order whose name equals the text exactly, or null.
    const EventDesc* findName(std::u16string_view name) const;
    // Every descriptor in ascending id order.
    std::vector<const EventDesc*> getAllEvents() const;

private:
    EventTypeList();
    ~EventTypeList() override;

    std::map<int, std::unique_ptr<EventDesc>> m_events;
};
