#include "Core/Model/Devices/DeviceInfo/EventCategoryList.h"

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/VParam/Enum/SparseStringMapper.h"

#include <array>
#include <utility>

namespace {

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

}  // namespace

EventCategoryList::EventCategoryList() : m_pCategoryMapper(buildCategoryMapper()) {}

EventCategoryList::~EventCategoryList() = default;

const StringMapper& EventCategoryList::getCategoryMapper() const { return *m_pCategoryMapper; }

std::unique_ptr<StringMapper> EventCategoryList::createCategoryMapper() { return buildCategoryMapper(); }
