#include "Core/Model/Devices/DeviceInfo/EventCategoryList.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/VParam/Enum/SparseStringMapper.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using Category = EventCategory::EventCategory;

// (category, number of its text); categories 33, 34 and 41 have no text.
constexpr std::array<std::pair<int, std::int32_t>, 39> kCategoryTexts{{
    {EventCategory::None, 537},
    {EventCategory::Alarm, 454},
    {EventCategory::Supervisory, 33828},
    {EventCategory::MinorFault, 726},
    {EventCategory::PreAlarm, 35199},
    {EventCategory::NonSupervisoryAlarm, 35244},
    {EventCategory::Warning, 35233},
    {EventCategory::Notify, 35197},
    {EventCategory::Advisory, 35235},
    {EventCategory::User, 35234},
    {EventCategory::SuppressionControl, 35200},
    {EventCategory::ZoneControl, 35218},
    {EventCategory::System, 32050},
    {EventCategory::SystemMode, 35243},
    {EventCategory::ValueChange, 35236},
    {EventCategory::Diagnostic, 731},
    {EventCategory::Alert, 653},
    {EventCategory::Action, 652},
    {EventCategory::Fire1, 650},
    {EventCategory::Fire2, 651},
    {EventCategory::NonFireAlarm, 44078},
    {EventCategory::Disabled, 400},
    {EventCategory::UrgentFault, 725},
    {EventCategory::Trouble, 33829},
    {EventCategory::Supervisory1, 35193},
    {EventCategory::Supervisory2, 35195},
    {EventCategory::SupervisoryDetailed, 33828},
    {EventCategory::Analytics, 1217},
    {EventCategory::Addressability, 1833},
    {EventCategory::WalkTest, 32523},
    {EventCategory::MismatchedDevices, 33626},
    {EventCategory::GasLowAlarm, 1801},
    {EventCategory::GasHighAlarm, 1800},
    {EventCategory::Temperature, 13503},
    {EventCategory::HighTemperatureAlarm, 1811},
    {EventCategory::LowTemperatureAlarm, 1812},
    {EventCategory::Humidity, 1810},
    {EventCategory::HighHumidityAlarm, 1813},
    {EventCategory::LowHumidityAlarm, 1814},
}};

// (category, priority); the other categories have priority 0. Higher sorts first.
constexpr std::array<std::pair<int, int>, 21> kPriorities{{
    {EventCategory::Alarm, 19},          {EventCategory::MinorFault, 5},
    {EventCategory::PreAlarm, 15},       {EventCategory::Warning, 3},
    {EventCategory::Alert, 14},          {EventCategory::Action, 15},
    {EventCategory::Fire1, 21},          {EventCategory::Fire2, 22},
    {EventCategory::NonFireAlarm, 19},   {EventCategory::Disabled, 2},
    {EventCategory::UrgentFault, 7},     {EventCategory::Supervisory1, 10},
    {EventCategory::Supervisory2, 11},   {EventCategory::SupervisoryDetailed, 10},
    {EventCategory::Analytics, 13},      {EventCategory::Addressability, 20},
    {EventCategory::MismatchedDevices, 1}, {EventCategory::GasLowAlarm, 19},
    {EventCategory::GasHighAlarm, 20},   {EventCategory::Temperature, 16},
    {EventCategory::Humidity, 16},
}};

struct LevelRow {
    Category detailed;
    Category main;
    int level;
};

constexpr std::array<LevelRow, 11> kAnalogLevels{{
    {EventCategory::None, EventCategory::None, 0},
    {EventCategory::Analytics, EventCategory::Analytics, 1},
    {EventCategory::Alert, EventCategory::PreAlarm, 1},
    {EventCategory::Action, EventCategory::PreAlarm, 2},
    {EventCategory::Addressability, EventCategory::Addressability, 3},
    {EventCategory::Fire1, EventCategory::Alarm, 3},
    {EventCategory::Fire2, EventCategory::Alarm, 4},
    {EventCategory::NonFireAlarm, EventCategory::Alarm, 1},
    {EventCategory::Supervisory1, EventCategory::Supervisory, 3},
    {EventCategory::Supervisory2, EventCategory::Supervisory, 4},
    {EventCategory::SupervisoryDetailed, EventCategory::Supervisory, 1},
}};

constexpr std::array<LevelRow, 4> kGasLevels{{
    {EventCategory::GasLowAlarm, EventCategory::Alarm, 1},
    {EventCategory::GasHighAlarm, EventCategory::Alarm, 2},
    {EventCategory::Temperature, EventCategory::Alarm, 1},
    {EventCategory::Humidity, EventCategory::Alarm, 1},
}};

const std::vector<unsigned> kBasicAELCategories{19, 18, 28, 20, 17, 16, 27, 2, 22, 3, 21, 30};

// The first analog row, then gas row, of a detailed category; null for none.
const LevelRow* findDetailedRow(Category detailed) {
    const auto matches = [detailed](const LevelRow& row) { return row.detailed == detailed; };
    if (const auto it = std::find_if(kAnalogLevels.begin(), kAnalogLevels.end(), matches); it != kAnalogLevels.end()) {
        return &*it;
    }
    if (const auto it = std::find_if(kGasLevels.begin(), kGasLevels.end(), matches); it != kGasLevels.end()) {
        return &*it;
    }
    return nullptr;
}

bool isKnownCategory(int category) { return category >= 0 && category < EventCategory::EventCategoryCount; }

std::unique_ptr<SparseStringMapper> buildCategoryMapper() {
    auto mapper = std::make_unique<SparseStringMapper>();
    for (const auto& [category, textId] : kCategoryTexts) {
        const std::optional<InternationalString> text = findStringResource(textId);
        if (!text || text->empty()) {
            // A category without its text cannot be shown; it stays out of the mapper.
            VLogger::getLogger(u"EventCategoryList")
                ->logVARGS(VLogger::Error, u"EventCategoryList::EventCategoryList", __LINE__, u"Invalid string ID %d",
                           static_cast<int>(textId));
            continue;
        }
        mapper->addString(*text, category);
    }
    return mapper;
}

void insertBefore(std::vector<unsigned>& list, unsigned anchor, std::initializer_list<unsigned> categories) {
    const auto at = std::find(list.begin(), list.end(), anchor);
    list.insert(at, categories);
}

}  // namespace

EventCategoryList::EventCategoryList()
    : m_pCategoryMapper(buildCategoryMapper()),
      m_basicAELCategories(kBasicAELCategories),
      m_extendedAELCategories(kBasicAELCategories) {
    for (const auto& [category, priority] : kPriorities) {
        m_prioritisedEvents[static_cast<std::size_t>(category)] = priority;
    }
    insertBefore(m_extendedAELCategories, EventCategory::Action, {EventCategory::GasHighAlarm, EventCategory::GasLowAlarm});
    insertBefore(m_extendedAELCategories, EventCategory::Action, {EventCategory::Temperature, EventCategory::Humidity});
}

EventCategoryList::~EventCategoryList() = default;

const StringMapper& EventCategoryList::getCategoryMapper() const { return *m_pCategoryMapper; }

std::unique_ptr<StringMapper> EventCategoryList::createCategoryMapper() { return buildCategoryMapper(); }

std::unique_ptr<StringMapper> EventCategoryList::createCategoryMapper(
    const std::vector<EventCategory::EventCategory>& categories) const {
    auto mapper = std::make_unique<SparseStringMapper>();
    for (const EventCategory::EventCategory category : categories) {
        if (!m_pCategoryMapper->isEmpty(category)) {
            mapper->addString(m_pCategoryMapper->getString(category), category);
        }
    }
    return mapper;
}

const std::vector<unsigned>& EventCategoryList::getDisplayedAELCategories() const {
    return m_gasCategoriesEnabled ? m_extendedAELCategories : m_basicAELCategories;
}

int EventCategoryList::getPriority(int category) const {
    return isKnownCategory(category) ? m_prioritisedEvents[static_cast<std::size_t>(category)] : 0;
}

bool EventCategoryList::isLessThan(EventCategory::EventCategory cat1, EventCategory::EventCategory cat2) const {
    if (!isKnownCategory(cat1)) {
        VAssertDoAssertion(u"EventCategoryList::isLessThan", __LINE__, "cat1 >= 0 && cat1 < m_prioritisedEvents.size()");
    }
    if (!isKnownCategory(cat2)) {
        VAssertDoAssertion(u"EventCategoryList::isLessThan", __LINE__, "cat2 >= 0 && cat2 < m_prioritisedEvents.size()");
    }
    return getPriority(cat1) < getPriority(cat2);
}

int EventCategoryList::activationLevelFromDetailedCat(EventCategory::EventCategory detailed,
                                                      EventCategory::EventCategory* main) {
    const LevelRow* row = findDetailedRow(detailed);
    if (row == nullptr) {
        return -1;
    }
    if (main != nullptr) {
        *main = row->main;
    }
    return row->level;
}

EventCategory::EventCategory EventCategoryList::detailedCatFromAnalogLevel(int level, bool supervisory) {
    Category main = level >= 3 ? EventCategory::Alarm : EventCategory::PreAlarm;
    if (supervisory && main != EventCategory::PreAlarm) {
        main = EventCategory::Supervisory;
    }
    const auto it = std::find_if(kAnalogLevels.begin(), kAnalogLevels.end(),
                                 [&](const LevelRow& row) { return row.level == level && row.main == main; });
    return it != kAnalogLevels.end() ? it->detailed : EventCategory::None;
}

EventCategory::EventCategory EventCategoryList::detailedCatFromGasLevel(int level) {
    const auto it =
        std::find_if(kGasLevels.begin(), kGasLevels.end(), [level](const LevelRow& row) { return row.level == level; });
    return it != kGasLevels.end() ? it->detailed : EventCategory::None;
}

EventCategory::EventCategory EventCategoryList::mainCatFromDetailedCat(EventCategory::EventCategory detailed) {
    const LevelRow* row = findDetailedRow(detailed);
    return row != nullptr ? row->main : EventCategory::None;
}

EventCategory::EventCategory EventCategoryList::aelCategoryFromDetailedCategory(EventCategory::EventCategory detailed) {
    switch (detailed) {
        case EventCategory::Supervisory1:
        case EventCategory::Supervisory2:
        case EventCategory::SupervisoryDetailed:
            return EventCategory::Supervisory;
        case EventCategory::HighTemperatureAlarm:
        case EventCategory::LowTemperatureAlarm:
            return EventCategory::Temperature;
        case EventCategory::HighHumidityAlarm:
        case EventCategory::LowHumidityAlarm:
            return EventCategory::Humidity;
        default:
            return detailed;
    }
}

std::vector<int> EventCategoryList::detailedCategoriesFromAELCategory(EventCategory::EventCategory aelCategory) {
    switch (aelCategory) {
        case EventCategory::Supervisory:
            return {EventCategory::Supervisory1, EventCategory::Supervisory2, EventCategory::SupervisoryDetailed};
        case EventCategory::Temperature:
            return {EventCategory::HighTemperatureAlarm, EventCategory::LowTemperatureAlarm};
        case EventCategory::Humidity:
            return {EventCategory::HighHumidityAlarm, EventCategory::LowHumidityAlarm};
        default:
            return {aelCategory};
    }
}
