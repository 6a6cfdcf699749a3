#include <gtest/gtest.h>

#include <stdexcept>

#include "Utils/Model/CoreUtils/SingletonManager.h"
#include "Utils/Model/Services/StubAppSettingsManager.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Units/SystemOfUnitsImpl.h"
#include "Utils/Model/Units/UnitsListener.h"
#include "Utils/Model/Units/UnitsManager.h"
#include "Utils/Model/VParam/Enum/StringArrayMapper.h"
#include "Utils/Model/Base/FixedLocaleSource.h"
#include "Utils/Model/Base/LocaleInfo.h"

namespace {

class UnitsManagerTest : public ::testing::Test {
protected:
    UnitsManagerTest() {
        m_settings->addSettingsClass(VParamKey(42011));
        AppModelServices::setAppSettingsManager(m_settings);
    }
    ~UnitsManagerTest() override {
        SingletonManager::cleanup();
        AppModelServices::setAppSettingsManager(nullptr);
    }
    void useUnits(SystemOfUnits::Units units) { m_settings->setIntegerSetting(UnitsManager::s_currentUnitsKey, units); }
    UnitsManager& manager() { return UnitsManager::getReference(); }

    ScopedStringTable m_core{makeEnglishCoreStringTable()};
    ScopedStringTable m_unitTexts{std::make_shared<MapStringTable>(MapStringTable{
        {231, u"F"}, {233, u"%/ft"}, {380, u"dB/ft"}, {771, u"Gas"}, {1845, u"ft"}, {13503, u"Temperature"},
        {33005, u"%/ft, Fahrenheit"}, {33006, u"%/m, Celsius"}})};
    ScopedLocaleSource m_locale{std::make_shared<FixedLocaleSource>()};  // country 44
    std::shared_ptr<StubAppSettingsManager> m_settings = std::make_shared<StubAppSettingsManager>();
};

TEST_F(UnitsManagerTest, SettingIsDeclaredAndRead) {
    EXPECT_TRUE(manager().getUnitsMapper().getSize() == 2);
    EXPECT_TRUE(m_settings->hasSetting(UnitsManager::s_currentUnitsKey));
    useUnits(SystemOfUnits::Imperial);
    EXPECT_EQ(manager().getUnits(), SystemOfUnits::Imperial);
    EXPECT_EQ(manager().getUnitsMapper().getString(0), u"%/ft, Fahrenheit");
    EXPECT_EQ(manager().getUnitsMapper().getString(1), u"%/m, Celsius");
}

TEST_F(UnitsManagerTest, DefaultFollowsTheCountry) {
    auto us = std::make_shared<FixedLocaleSource>();
    us->set(LocaleItem::CountryCode, u"1");
    const ScopedLocaleSource inUs(us);
    EXPECT_EQ(UnitsManager::getDefaultUnitsBasedOnOS(), SystemOfUnits::Imperial);
    auto uk = std::make_shared<FixedLocaleSource>();
    const ScopedLocaleSource inUk(uk);
    EXPECT_EQ(UnitsManager::getDefaultUnitsBasedOnOS(), SystemOfUnits::Metric);
}

TEST_F(UnitsManagerTest, ImperialObscurationGetsOneMoreDecimal) {
    const UnitsFormatter& f = manager().getFormatter(SystemOfUnits::Imperial, ScaledDimension::PseudoLinearObscurationHD);
    EXPECT_EQ(f.getDecimalPointCount(), 5);
    EXPECT_EQ(f.toString(1.0), u"0.31250");
    EXPECT_DOUBLE_EQ(f.fromString(u"0.3125"), 1.0);
    EXPECT_DOUBLE_EQ(f.getRoundingError(), 0.00005);  // the standard form's tolerance
    EXPECT_EQ(f.getUnitsStringId(), 233U);
    EXPECT_EQ(f.getScaling(), 10000);
}

TEST_F(UnitsManagerTest, TemperatureInBothSystems) {
    EXPECT_EQ(manager().getStringId(SystemOfUnits::Imperial, Temperature), 231U);
    EXPECT_EQ(manager().getStringId(SystemOfUnits::Metric, Temperature), 232U);
    const UnitsFormatter& f = manager().getFormatter(SystemOfUnits::Imperial, ScaledDimension(Temperature, 0));
    EXPECT_EQ(f.toString(0.0), u"32");
    EXPECT_DOUBLE_EQ(f.fromString(u"212"), 100.0);
    useUnits(SystemOfUnits::Imperial);
    EXPECT_EQ(manager().getStringId(Temperature), 231U);
}

TEST_F(UnitsManagerTest, DeprecatedDimensionsStandForTheirUnderlyingOnes) {
    EXPECT_EQ(&manager().getFormatter(SystemOfUnits::Metric, ScaledDimension(HiResPartsPerMillion_deprecated, 0)),
              &manager().getFormatter(SystemOfUnits::Metric, ScaledDimension(PartsPerMillion, 0)));
    EXPECT_EQ(manager().getDimensionName(HiResPartsPerMillion_deprecated), u"Gas");
    EXPECT_EQ(manager().getUnderlyingDimension(FlowRate2_deprecated), FlowRate);
    EXPECT_THROW(manager().getUnderlyingDimension(static_cast<Dimension>(28)), std::out_of_range);
    EXPECT_THROW(manager().getFormatter(SystemOfUnits::Metric, ScaledDimension(static_cast<Dimension>(-1), 0)),
                 std::out_of_range);
}

TEST_F(UnitsManagerTest, FormattersAreMadeOnDemandAndKept) {
    const UnitsFormatter& three = manager().getFormatter(SystemOfUnits::Metric, ScaledDimension(FlowRate, 3));
    EXPECT_EQ(three.getDecimalPointCount(), 3);
    EXPECT_EQ(three.getUnitsStringId(), 554U);
    EXPECT_EQ(&manager().getFormatter(SystemOfUnits::Metric, ScaledDimension(FlowRate, 3)), &three);
    EXPECT_EQ(manager().getFormatter(SystemOfUnits::Metric, ScaledDimension(FlowRate, -1)).getDecimalPointCount(), 1);
    const UnitsFormatter& none = manager().getFormatter(SystemOfUnits::Metric, ScaledDimension(DimensionLess, -1));
    EXPECT_EQ(none.getUnitsStringId(), 0U);
    EXPECT_EQ(none.getDecimalPointCount(), 3);
    EXPECT_GE(none.getMaxFieldLength(), 6);
}

TEST_F(UnitsManagerTest, UnknownStoredSystemFallsBackToTheDefault) {
    useUnits(static_cast<SystemOfUnits::Units>(7));
    EXPECT_EQ(manager().getCurrentUnitsDetails().getUnits(), SystemOfUnits::Metric);
}

class Recorder : public UnitsListener {
public:
    void unitsChanged() override {
        ++calls;
        if (toRemove != nullptr) {
            UnitsManager::getReference().removeUnitsListener(*toRemove);
            toRemove = nullptr;
        }
    }
    int calls = 0;
    UnitsListener* toRemove = nullptr;
};

TEST_F(UnitsManagerTest, SwitchingTellsListenersFromACopyOfTheList) {
    Recorder first;
    Recorder second;
    manager().addUnitsListener(first);
    manager().addUnitsListener(second);
    first.toRemove = &second;  // removed during the pass: not called in it
    useUnits(SystemOfUnits::Imperial);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
    useUnits(SystemOfUnits::Metric);
    EXPECT_EQ(first.calls, 2);
    manager().removeUnitsListener(first);
    manager().removeUnitsListener(first);  // reported, nothing happens
}

}  // namespace
