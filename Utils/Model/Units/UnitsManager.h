#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Utils/Model/CoreUtils/VSingleton.h"
#include "Utils/Model/Units/Dimension.h"
#include "Utils/Model/Units/ScaledDimension.h"
#include "Utils/Model/VParam/VParam.h"
#include "Utils/Model/Base/VParamKey.h"

class DimensionalQuantity;
class EnumParamInfo;
class StringArrayMapper;
class SystemOfUnitsImpl;
class UnitsConverter;
class UnitsFormatter;
class UnitsListener;

// The single manager of the systems of units: gives the formatter, converter and units
// text of a dimension in the user's current system (the setting "CurrentUnits") or in a
// given one, and tells its listeners when the user switches systems. Used on the UI
// thread; formatters handed out stay valid for the manager's life.
class UnitsManager : public VSingleton<UnitsManager>, public VParamListener {
    friend class VSingleton<UnitsManager>;

public:
    // The settings key of the current system: 42011.42014.
    static const VParamKey s_currentUnitsKey;

    SystemOfUnits::Units getUnits() const;
    SystemOfUnitsImpl& getUnitsDetails(SystemOfUnits::Units units) const;
    SystemOfUnitsImpl& getCurrentUnitsDetails() const { return getUnitsDetails(getUnits()); }

    const UnitsFormatter& getFormatter(SystemOfUnits::Units units, const ScaledDimension& dimension) const;
    const UnitsFormatter& getFormatter(const ScaledDimension& dimension) const;
    std::uint32_t getStringId(SystemOfUnits::Units units, Dimension dimension) const;
    std::uint32_t getStringId(Dimension dimension) const;
    std::uint32_t getStringId(const ScaledDimension& dimension) const;
    const UnitsConverter& getConverter(SystemOfUnits::Units units, Dimension dimension) const;
    const UnitsConverter& getConverter(Dimension dimension) const;

    // A dimension outside 0 to DimensionMax raises std::out_of_range.
    Dimension getUnderlyingDimension(Dimension dimension) const;
    const DimensionalQuantity& getDimensionalQuantity(Dimension dimension) const;
    const InternationalString& getDimensionName(Dimension dimension) const;

    // The names of the systems, for choosers of the setting.
    const StringArrayMapper& getUnitsMapper() const { return *m_pUnitsMapper; }
    // Imperial where the user's locale is in country 1 (the United States), else metric.
    static SystemOfUnits::Units getDefaultUnitsBasedOnOS();

    void addUnitsListener(UnitsListener& listener);
    void removeUnitsListener(UnitsListener& listener);

    // The setting changed: every listener hears of it.
    void paramChanged(VParam& param) override;

private:
    UnitsManager();
    ~UnitsManager() override;

    std::vector<UnitsListener*> m_listeners;
    std::vector<std::unique_ptr<DimensionalQuantity>> m_dimensions;
    std::vector<std::unique_ptr<SystemOfUnitsImpl>> m_unitSystems;
    std::unique_ptr<StringArrayMapper> m_pUnitsMapper;
    std::map<Dimension, Dimension> m_deprecatedToUnderlyingMap;
    std::unique_ptr<EnumParamInfo> m_pSettingInfo;
};
