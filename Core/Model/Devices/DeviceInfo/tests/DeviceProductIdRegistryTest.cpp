#include "Core/Model/Devices/DeviceInfo/DeviceProductIdRegistry.h"
#include "Core/Model/Devices/DeviceInfo/tests/CatalogueTestClasses.h"
#include "Utils/Model/Services/AppModelServices.h"
#include "Utils/Model/Services/ModelFramework.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::string kConflict = "m_productIdMap[productIds[i]].getId() == deviceId.getId()";

// A class of hardware that declares its product ids.
class HardwareClass : public CatalogueTestClass {
public:
    HardwareClass(std::uint16_t id, VersionType first, std::vector<DeviceProductId> productIds)
        : CatalogueTestClass(id, u"Hardware", first, version(255, 255)),
          m_productIds(std::move(productIds)) {}
    std::vector<DeviceProductId> getProductIds() const override { return m_productIds; }

private:
    std::vector<DeviceProductId> m_productIds;
};

// A monitoring-only product, which accepts only classes that may be monitored.
class MonitoringProduct : public ModelFramework {
public:
    MonitoringProduct() { AppModelServices::setModelFramework(*this); }
    ~MonitoringProduct() override { AppModelServices::clearModelFramework(); }
    MonitoringProduct(const MonitoringProduct&) = delete;
    MonitoringProduct& operator=(const MonitoringProduct&) = delete;

    Win32Registry& getRegistry() override { throw std::logic_error("not used"); }
    const ProductInformation& getProductInformation() override { throw std::logic_error("not used"); }
    AppSettingsManager& getAppSettingsManager() override { throw std::logic_error("not used"); }
    bool isMonitoringProduct() override { return true; }
    std::vector<NotificationPublisher*> getAllNotificationPublishers() override { return {}; }
    const AppCommandLineInfo& getCommandLineInfo() override { throw std::logic_error("not used"); }
};

TypeVer device(int typeId, unsigned major) {
    return TypeVer(typeId, version(major, 0));
}

std::string describe(const std::vector<TypeVer>& devices) {
    std::string text;
    for (const TypeVer& entry : devices) {
        text += entry.getString().toUtf8() + ";";
    }
    return text;
}

TEST(DeviceProductIdRegistry, TheLastRegistrationWinsAndAnotherTypeIsReported) {
    DeviceProductIdRegistry registry;
    const DeviceProductId id(9, 4);
    AssertionCapture assertions;

    registry.registerDeviceIds(device(5, 1), {id});
    registry.registerDeviceIds(device(5, 2), {id});
    EXPECT_EQ(assertions.count(), 0u);
    EXPECT_EQ(registry.getDeviceType(id), std::vector<TypeVer>{device(5, 2)});

    registry.registerDeviceIds(device(6, 1), {id});
    ASSERT_EQ(assertions.count(), 1u);
    EXPECT_NE(assertions.reports()[0].find(kConflict), std::string::npos);
    EXPECT_EQ(registry.getDeviceType(id), std::vector<TypeVer>{device(6, 1)});
    EXPECT_EQ(registry.size(), 1u);
}

TEST(DeviceProductIdRegistry, AnInvalidIdIsReportedAndStillBoundButNeverFound) {
    DeviceProductIdRegistry registry;
    AssertionCapture assertions;
    registry.registerDeviceIds(device(5, 1), {DeviceProductId(), DeviceProductId(1, 1)});
    registry.registerDeviceIds(device(5, 1), {});
    ASSERT_EQ(assertions.count(), 1u);
    EXPECT_NE(assertions.reports()[0].find("productIds[i].isValid()"), std::string::npos);
    EXPECT_EQ(registry.size(), 2u);
    // An id that names no identifier would match everything: it identifies nothing.
    EXPECT_TRUE(registry.getDeviceType(DeviceProductId()).empty());
    EXPECT_TRUE(registry.getDeviceType(DeviceProductId(1, 2, 3, 0)).empty());
}

// Ids that the id order puts side by side but that differ in their masks stay separate
// entries: the second registration must not land on the first one's key.
TEST(DeviceProductIdRegistry, IdsThatDifferOnlyInTheirMaskAreSeparateEntries) {
    DeviceProductIdRegistry registry;
    AssertionCapture assertions;
    const DeviceProductId twoIdentifiers(2, 5);
    const DeviceProductId threeIdentifiers(2, 5, 0, 7);
    registry.registerDeviceIds(device(5, 1), {twoIdentifiers});
    registry.registerDeviceIds(device(6, 1), {threeIdentifiers});
    EXPECT_EQ(assertions.count(), 0u);
    EXPECT_EQ(registry.size(), 2u);
    EXPECT_EQ(registry.getDeviceType(threeIdentifiers), std::vector<TypeVer>{device(6, 1)});
    EXPECT_EQ(describe(registry.getDeviceType(twoIdentifiers)), describe({device(5, 1), device(6, 1)}));
}

TEST(DeviceProductIdRegistry, APatternFindsEveryRegisteredVariantInOrder) {
    DeviceProductIdRegistry registry;
    registry.registerDeviceIds(device(71, 1), {DeviceProductId(7, 1)});
    registry.registerDeviceIds(device(72, 1), {DeviceProductId(7, 2)});
    registry.registerDeviceIds(device(81, 1), {DeviceProductId(8, 1)});
    registry.registerDeviceIds(device(60, 1), {DeviceProductId(6, 1)});
    // Ids whose left-out identifiers look negative in the id order sort before the pattern.
    registry.registerDeviceIds(device(73, 1), {DeviceProductId(7, 0xFFFFFFF0u)});
    registry.registerDeviceIds(device(74, 1), {DeviceProductId(7, 2, 0x80000000u, 7)});
    // Ids that leave out the product type sort among type 0.
    registry.registerDeviceIds(device(90, 1), {DeviceProductId(0, 2, 4, 6)});
    registry.registerDeviceIds(device(91, 1), {DeviceProductId(0, 3, 4, 6)});

    struct Case {
        const char* what;
        DeviceProductId pattern;
        std::vector<TypeVer> found;
    };
    const std::vector<Case> cases = {
        {"product type only",
         DeviceProductId(7, 0, 0, 1),
         {device(73, 1), device(71, 1), device(74, 1), device(72, 1)}},
        {"type and second", DeviceProductId(7, 2), {device(74, 1), device(72, 1)}},
        {"all three", DeviceProductId(7, 2, 0x80000000u, 7), {device(74, 1)}},
        {"unknown second", DeviceProductId(7, 3), {}},
        {"unknown type", DeviceProductId(9, 0, 0, 1), {}},
        {"second only", DeviceProductId(0, 2, 0, 2), {device(90, 1), device(74, 1), device(72, 1)}},
        {"third only", DeviceProductId(0, 0, 4, 4), {device(90, 1), device(91, 1)}},
        {"type and third", DeviceProductId(7, 0, 0x80000000u, 5), {device(74, 1)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(registry.getDeviceType(c.pattern)), describe(c.found)) << c.what;
    }
}

// Product ids come from hardware: any 16-bit code read from a device, registered or not,
// answers a list of registered devices or nothing.
TEST(DeviceProductIdRegistry, EveryProductCodeFromADeviceAnswersKnownDevicesOrNothing) {
    DeviceProductIdRegistry registry;
    registry.registerDeviceIds(device(30, 1), {BelcorProductId(0x1234)});
    registry.registerDeviceIds(device(30, 2), {BelcorProductId(0x1235)});
    std::size_t answered = 0;
    for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
        const std::vector<TypeVer> found =
            registry.getDeviceType(BelcorProductId(static_cast<std::uint16_t>(code)));
        answered += found.size();
        for (const TypeVer& entry : found) {
            EXPECT_EQ(entry.getId(), 30);
        }
    }
    EXPECT_EQ(answered, 2u);
}

TEST(DeviceProductIdRegistry, ClassesRegisterTheirIdsUnderTheirTypeAndVersion) {
    const HardwareClass detector(30, version(2, 1), {DeviceProductId(3, 1), DeviceProductId(3, 2)});
    const HardwareClass withoutIds(31, version(1, 0), {});
    HardwareClass unmonitored(32, version(1, 0), {DeviceProductId(4, 1)});
    unmonitored.notMonitored();

    DeviceProductIdRegistry registry;
    AssertionCapture assertions;
    registry.buildHardwareIdMap({&detector, nullptr, &withoutIds, &unmonitored});
    ASSERT_EQ(assertions.count(), 1u);
    EXPECT_NE(assertions.reports()[0].find("devList[i] != NULL"), std::string::npos);
    EXPECT_EQ(registry.size(), 3u);
    const TypeVer detectorType(30, version(2, 1));
    EXPECT_EQ(detector.getTypeAndVersion(), detectorType);
    EXPECT_EQ(describe(registry.getDeviceType(DeviceProductId(3, 0, 0, 1))),
              describe({detectorType, detectorType}));
    EXPECT_EQ(registry.getDeviceType(DeviceProductId(4, 1)),
              std::vector<TypeVer>{unmonitored.getTypeAndVersion()});

    // A monitoring-only product does not accept the class, so its ids are not registered.
    const MonitoringProduct monitoring;
    DeviceProductIdRegistry monitoringRegistry;
    monitoringRegistry.buildHardwareIdMap({&detector, &unmonitored});
    EXPECT_EQ(monitoringRegistry.size(), 2u);
    EXPECT_TRUE(monitoringRegistry.getDeviceType(DeviceProductId(4, 1)).empty());
}

TEST(DeviceProductIdRegistry, IsTheProcessWideRegistryUntilDestroyed) {
    DeviceProductIdRegistry::getReference().registerDeviceIds(device(5, 1), {DeviceProductId(1, 1)});
    EXPECT_EQ(DeviceProductIdRegistry::getReference().size(), 1u);
    DeviceProductIdRegistry::replace(new DeviceProductIdRegistry);
    EXPECT_EQ(DeviceProductIdRegistry::getReference().size(), 0u);
    DeviceProductIdRegistry::destroy();
    EXPECT_FALSE(DeviceProductIdRegistry::hasInstance());
}

}  // namespace
