#include "Utils/Model/Units/UnitsManager.h"

#include <algorithm>

#include "Utils/Model/Services/AppSettingsManager.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Units/SystemOfUnitsImpl.h"
#include "Utils/Model/Units/UnitsListener.h"
#include "Utils/Model/VParam/Enum/EnumParamInfo.h"
#include "Utils/Model/VParam/Enum/StringArrayMapper.h"
#include "Utils/Model/Base/LocaleInfo.h"

const VParamKey UnitsManager::s_currentUnitsKey{42011, 42014};

namespace {

// Display-name text of each dimension; 0 for none, -1 for a deprecated dimension, which
// has no quantity of its own.
constexpr std::array<std::int32_t, DimensionMax + 1> kDimensionNames = {
    0,     13503, 547, 547,  553,  547, 771, 771, 771, -1, -1,  1551, 1810, 167,
    1827,  1829,  -1,  -1,   -1,   771, -1,  1842, 1846, -1, 1850, 1860, 1861, 1862,
};

// The setting's description is handed to the settings tree, which keeps it for the rest of
// the run: it outlives any manager instance.
std::vector<std::unique_ptr<EnumParamInfo>>& keptSettingInfos() {
    static auto* infos = new std::vector<std::unique_ptr<EnumParamInfo>>;
    return *infos;
}

}  // namespace

UnitsManager::UnitsManager() {
    if (s_currentUnitsKey.getId() == 0) {
        VAssertDoAssertion(u"UnitsManager::UnitsManager", __LINE__, "s_currentUnitsKey.getId() != 0");
    }
    m_dimensions.reserve(DimensionMax + 1);
    for (std::int32_t d = 0; d <= DimensionMax; ++d) {
        const std::int32_t name = kDimensionNames[static_cast<std::size_t>(d)];
        m_dimensions.push_back(name < 0 ? nullptr
                                        : std::make_unique<DimensionalQuantity>(static_cast<Dimension>(d), name));
    }
    if (m_dimensions.size() != DimensionMax + 1) {
        VAssertDoAssertion(u"UnitsManager::UnitsManager", __LINE__, "m_dimensions.size() == DimensionMax + 1");
    }
    for (std::int32_t d = 0; d <= DimensionMax; ++d) {
        const auto dimension = static_cast<Dimension>(d);
        m_deprecatedToUnderlyingMap[dimension] = getUnderlyingDimensionOf(dimension);
        if (m_dimensions[static_cast<std::size_t>(m_deprecatedToUnderlyingMap[dimension])] == nullptr) {
            VAssertDoAssertion(u"UnitsManager::UnitsManager", __LINE__, "m_dimensions[underlying] != NULL");
        }
    }
    m_unitSystems.push_back(std::make_unique<ImperialUnits>());
    m_unitSystems.push_back(std::make_unique<MetricUnits>());

    StringArrayMapper::StringList names;
    for (const auto& system : m_unitSystems) {
        names.push_back(system->getName());
    }
    m_pUnitsMapper = std::make_unique<StringArrayMapper>(names, 0);

    auto info = std::make_unique<EnumParamInfo>(s_currentUnitsKey.getBottomLevelId(), *m_pUnitsMapper,
                                                getDefaultUnitsBasedOnOS(), 32504, 0, u"CurrentUnits", false, false,
                                                true);
    info->setOwnsMapper(m_pUnitsMapper->clone());
    AppSettingsManager& settings = AppModelServices::getAppSettingsManager();
    settings.addChildAppSetting(*info, VParamKey(s_currentUnitsKey.getTopLevelId()), 0);
    keptSettingInfos().push_back(std::move(info));
    settings.addVParamListener(s_currentUnitsKey, *this);
}

UnitsManager::~UnitsManager() {
    if (!m_listeners.empty()) {
        VAssertDoAssertion(u"UnitsManager::~UnitsManager", __LINE__, "m_listeners.size() == 0");
    }
    AppModelServices::getAppSettingsManager().removeVParamListener(s_currentUnitsKey, *this);
}

SystemOfUnits::Units UnitsManager::getUnits() const {
    return static_cast<SystemOfUnits::Units>(AppModelServices::getAppSettingsManager().getIntegerSetting(s_currentUnitsKey));
}

SystemOfUnitsImpl& UnitsManager::getUnitsDetails(SystemOfUnits::Units units) const {
    // The value comes from a settings file: an unknown system falls back to the default.
    if (!(units >= 0 && static_cast<std::size_t>(units) < m_unitSystems.size())) {
        VAssertDoAssertion(u"UnitsManager::getUnitsDetails", __LINE__, "u >= 0 && u < m_unitSystems.size()");
        units = getDefaultUnitsBasedOnOS();
    }
    return *m_unitSystems[static_cast<std::size_t>(units)];
}

const UnitsFormatter& UnitsManager::getFormatter(SystemOfUnits::Units units, const ScaledDimension& dimension) const {
    return getUnitsDetails(units).getFormatter(dimension.getDimension(), dimension.getStdDecimalPointCount());
}

const UnitsFormatter& UnitsManager::getFormatter(const ScaledDimension& dimension) const {
    return getFormatter(getUnits(), dimension);
}

std::uint32_t UnitsManager::getStringId(SystemOfUnits::Units units, Dimension dimension) const {
    return getUnitsDetails(units).getStringId(dimension);
}

std::uint32_t UnitsManager::getStringId(Dimension dimension) const { return getStringId(getUnits(), dimension); }

std::uint32_t UnitsManager::getStringId(const ScaledDimension& dimension) const {
    return getStringId(dimension.getDimension());
}

const UnitsConverter& UnitsManager::getConverter(SystemOfUnits::Units units, Dimension dimension) const {
    return getUnitsDetails(units).getConverter(dimension);
}

const UnitsConverter& UnitsManager::getConverter(Dimension dimension) const { return getConverter(getUnits(), dimension); }

Dimension UnitsManager::getUnderlyingDimension(Dimension dimension) const {
    const auto it = m_deprecatedToUnderlyingMap.find(dimension);
    if (it == m_deprecatedToUnderlyingMap.end()) {
        throw std::out_of_range("invalid map<K, T> key");
    }
    return it->second;
}

const DimensionalQuantity& UnitsManager::getDimensionalQuantity(Dimension dimension) const {
    const Dimension d = getUnderlyingDimension(dimension);
    if (d < 0 || static_cast<std::size_t>(d) >= m_dimensions.size()) {
        VAssertDoAssertion(u"UnitsManager::getDimensionalQuantity", __LINE__, "d >= 0 && d < m_dimensions.size()");
        return *m_dimensions[DimensionLess];
    }
    const auto& quantity = m_dimensions[static_cast<std::size_t>(d)];
    if (quantity == nullptr) {
        VAssertDoAssertion(u"UnitsManager::getDimensionalQuantity", __LINE__, "m_dimensions[d] != NULL");
        return *m_dimensions[DimensionLess];
    }
    if (quantity->getId() != d) {
        VAssertDoAssertion(u"UnitsManager::getDimensionalQuantity", __LINE__, "m_dimensions[d]->getId() == d");
        return *m_dimensions[DimensionLess];
    }
    return *quantity;
}

const InternationalString& UnitsManager::getDimensionName(Dimension dimension) const {
    return getDimensionalQuantity(dimension).getName();
}

SystemOfUnits::Units UnitsManager::getDefaultUnitsBasedOnOS() {
    return LocaleInfo::getOsDefaultCountryCode() == 1 ? SystemOfUnits::Imperial : SystemOfUnits::Metric;
}

void UnitsManager::addUnitsListener(UnitsListener& listener) { m_listeners.push_back(&listener); }

void UnitsManager::removeUnitsListener(UnitsListener& listener) {
    const auto it = std::find(m_listeners.begin(), m_listeners.end(), &listener);
    if (it == m_listeners.end()) {
        VAssertDoAssertion(u"UnitsManager::removeUnitsListener", __LINE__, "it != m_listeners.end()");
        return;
    }
    m_listeners.erase(it);
}

void UnitsManager::paramChanged(VParam& param) {
    if (param.getVParamInfo().getId() != s_currentUnitsKey.getBottomLevelId()) {
        VAssertDoAssertion(u"UnitsManager::paramChanged", __LINE__,
                           "param.getVParamInfo().getId() == s_currentUnitsKey.getBottomLevelId()");
    }
    // A listener may add or remove listeners while it is told: the pass walks the list as
    // it was when it started and skips those removed meanwhile.
    const std::vector<UnitsListener*> snapshot = m_listeners;
    for (UnitsListener* listener : snapshot) {
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end()) {
            listener->unitsChanged();
        }
    }
}
