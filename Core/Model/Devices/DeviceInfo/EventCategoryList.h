#pragma once

#include "Core/Model/Devices/DeviceInfo/EventCategory.h"
#include "Utils/Model/CoreUtils/VSingleton.h"

#include <array>
#include <memory>
#include <vector>

class SparseStringMapper;
class StringMapper;

// The process-wide list of event categories: the texts by which category numbers are
// shown and parsed, the priority that orders the active event list, the categories that
// list shows, and the tables between activation levels and detailed categories. The texts
// are read from the language library when the list is first used, so the list is made
// after the language is loaded.
//
// Category numbers come from devices and files; every query answers "none" (priority 0,
// level -1, category 0) for a number outside the table rather than index with it.
class EventCategoryList : public VSingleton<EventCategoryList> {
    friend class VSingleton<EventCategoryList>;

public:
    using VSingleton<EventCategoryList>::destroy;

    // The mapper of every category that has a text.
    const StringMapper& getCategoryMapper() const;
    // A new mapper equal to the list's own, owned by the caller.
    static std::unique_ptr<StringMapper> createCategoryMapper();
    // A new mapper of exactly these categories, with their texts from the list's mapper;
    // a category without a text is left out.
    std::unique_ptr<StringMapper> createCategoryMapper(const std::vector<EventCategory::EventCategory>& categories) const;

    // The categories the active event list may show, gas ones included.
    const std::vector<unsigned>& getAELCategories() const { return m_extendedAELCategories; }
    // The categories the active event list shows now: gas ones only once enabled.
    const std::vector<unsigned>& getDisplayedAELCategories() const;
    // There is no way back: a product that has gas detectors keeps showing them.
    void enableGasCategories() { m_gasCategoriesEnabled = true; }
    bool areGasCategoriesEnabled() const { return m_gasCategoriesEnabled; }

    // Whether cat1 has the lower priority; a category outside the table is reported and
    // counts as priority 0.
    bool isLessThan(EventCategory::EventCategory cat1, EventCategory::EventCategory cat2) const;
    // The priority of a category, 0 for one outside the table.
    int getPriority(int category) const;

    // The activation level of the first analog, then gas, row of that detailed category,
    // storing the row's main category in `main` when given; -1 (main untouched) for none.
    static int activationLevelFromDetailedCat(EventCategory::EventCategory detailed, EventCategory::EventCategory* main);
    // The detailed category of an analog level: Alarm from level 3 up, else Pre Alarm;
    // a supervisory device turns an Alarm into a Supervisory. None when no row matches.
    static EventCategory::EventCategory detailedCatFromAnalogLevel(int level, bool supervisory);
    static EventCategory::EventCategory detailedCatFromGasLevel(int level);
    static EventCategory::EventCategory mainCatFromDetailedCat(EventCategory::EventCategory detailed);
    // The category under which the active event list shows a detailed category.
    static EventCategory::EventCategory aelCategoryFromDetailedCategory(EventCategory::EventCategory detailed);
    // The detailed categories an active-event-list category stands for.
    static std::vector<int> detailedCategoriesFromAELCategory(EventCategory::EventCategory aelCategory);

private:
    EventCategoryList();
    ~EventCategoryList() override;

    std::unique_ptr<SparseStringMapper> m_pCategoryMapper;
    std::vector<unsigned> m_basicAELCategories;
    std::vector<unsigned> m_extendedAELCategories;
    std::array<int, EventCategory::EventCategoryCount> m_prioritisedEvents{};
    bool m_gasCategoriesEnabled = false;
};
