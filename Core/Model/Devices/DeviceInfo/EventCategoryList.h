#pragma once

#include "Core/Model/Devices/DeviceInfo/EventCategory.h"
#include "Utils/Model/CoreUtils/VSingleton.h"

#include <memory>

class SparseStringMapper;
class StringMapper;

// The process-wide list of event categories: the texts by which category numbers are
// shown and parsed. The texts are read from the language library when the list is first
// used, so the list is made after the language is loaded.
class EventCategoryList : public VSingleton<EventCategoryList> {
    friend class VSingleton<EventCategoryList>;

public:
    using VSingleton<EventCategoryList>::destroy;

    // The mapper of every category that has a text.
    const StringMapper& getCategoryMapper() const;
    // A new mapper equal to the list's own, owned by the caller.
    static std::unique_ptr<StringMapper> createCategoryMapper();

private:
    EventCategoryList();
    ~EventCategoryList() override;

    std::unique_ptr<SparseStringMapper> m_pCategoryMapper;
};
