#include "Core/Model/Devices/DeviceInfo/DeviceClassMapper.h"
#include "Core/Model/Devices/DeviceInfo/DeviceInfoManager.h"
#include "Core/Model/Devices/DeviceInfo/DeviceStringMapper.h"
#include "Core/Model/Devices/DeviceInfo/DeviceTypeMapper.h"
#include "Core/Model/Devices/DeviceInfo/StandardDeviceList.h"
#include "Core/Model/Devices/DeviceInfo/tests/CatalogueTestClasses.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"

#include <gtest/gtest.h>

namespace {

using namespace DeviceCategories;

constexpr unsigned kBell = 60001;
constexpr unsigned kRelay = 60002;
constexpr unsigned kSmokeSensor = 60003;
constexpr unsigned kPipe = 60004;  // an external device named like an element class

// A catalogue of three root classes; 30000 is the largest type id.
DeviceInfoManager::ClassInfoManagerList threeClasses() {
    DeviceInfoManager::ClassInfoManagerList providers;
    providers.push_back(
        std::make_unique<CatalogueTestFamily>(u"Family", 1, 40000, [](ClassInfoManager::ClassInfoList& infos) {
            for (const auto& [id, name] : {std::pair<std::uint16_t, const char16_t*>{30000, u"Panel"},
                                           {100, u"Pipe"},
                                           {150, u"Aspirating detector"}}) {
                auto info = std::make_unique<CatalogueTestClass>(id, name);
                info->root();
                infos.push_back(std::move(info));
            }
        }));
    return providers;
}

// The standard device list with a few devices of several categories, sorted as the family
// loader leaves it, over the core's texts and a few of these tests.
class DeviceMapperTest : public ::testing::Test {
protected:
    DeviceMapperTest() {
        std::shared_ptr<MapStringTable> table = makeEnglishCoreStringTable();
        table->setString(kBell, u"Bell");
        table->setString(kRelay, u"Relay");
        table->setString(kSmokeSensor, u"Smoke sensor");
        table->setString(kPipe, u"Pipe");
        m_strings = std::make_unique<ScopedStringTable>(table);
        StandardDeviceList::destroy();
        StandardDeviceList& devices = StandardDeviceList::getReference();
        devices.addWetOutputDeviceType(520, kBell, 0);
        devices.addWetOutputDeviceType(510, kPipe, 0);
        devices.addDryOutputDeviceType(505, kRelay, 0);
        devices.addDeviceType(AnalogSensor, std::make_unique<ExternalDevice>(700, AnalogSensor, kSmokeSensor, 0));
        devices.sortLists();
    }
    ~DeviceMapperTest() override { StandardDeviceList::destroy(); }

    std::unique_ptr<ScopedStringTable> m_strings;
};

}  // namespace

TEST_F(DeviceMapperTest, ATypeMapperWithoutClassesHasNoBounds) {
    DeviceInfoManager manager;
    const DeviceTypeMapper mapper(manager);
    EXPECT_EQ(mapper.getMax(), 0);
    EXPECT_EQ(mapper.getMin(), 0);
    EXPECT_EQ(mapper.getMaxFieldLength(), -1);
    EXPECT_EQ(mapper.getSize(), 0);
    EXPECT_EQ(mapper.getIndexOf(u""), 0);
    EXPECT_EQ(mapper.getIndexOf(u"Nobody"), -1);
    EXPECT_TRUE(mapper.isEmpty(0));
    EXPECT_TRUE(mapper.isEmpty(100));
}

TEST_F(DeviceMapperTest, ATypeMapperNamesRegisteredClassesAndNothingElse) {
    DeviceInfoManager manager;
    DeviceTypeMapper mapper(manager);
    manager.buildCatalogue(threeClasses());
    mapper.setupBounds();
    EXPECT_EQ(mapper.getMax(), 30000);
    EXPECT_EQ(mapper.getMaxFieldLength(), 19);  // "Aspirating detector"
    EXPECT_EQ(mapper.getSize(), 3);
    EXPECT_EQ(mapper.getString(150), u"Aspirating detector");
    EXPECT_EQ(mapper.getIndexOf(u"Panel"), 30000);
    EXPECT_EQ(mapper.getIndexOf(u"panel"), -1);
    // Ids from a device or a file that no class has: empty, never an out-of-range read.
    for (const int unknown : {0, 1, 101, 29999, 65536, -7}) {
        EXPECT_EQ(mapper.getString(unknown), u"") << unknown;
        EXPECT_TRUE(mapper.isEmpty(unknown)) << unknown;
    }
    const std::unique_ptr<StringMapper> copy = mapper.clone();
    EXPECT_EQ(copy->getMax(), 30000);
    EXPECT_EQ(copy->getString(100), u"Pipe");
}

TEST_F(DeviceMapperTest, ATypeMapperNamesPseudoClassesItsManagerMakes) {
    DeviceInfoManager manager;
    const CatalogueTestContributor contributor(2000, 2999);
    manager.registerPseudoTypeContributor(contributor);
    const DeviceTypeMapper mapper(manager);
    EXPECT_EQ(mapper.getString(2500), u"Pseudo");
    EXPECT_FALSE(mapper.isEmpty(2500));
    EXPECT_TRUE(mapper.isEmpty(3000));
}

TEST_F(DeviceMapperTest, AStringMapperCoversTheCategoriesOfItsMask) {
    const DeviceStringMapper wet(1U << WetOutput);
    EXPECT_EQ(wet.getTypeMask(), 1U << WetOutput);
    EXPECT_EQ(wet.getSize(), 2);
    EXPECT_EQ(wet.getMin(), 510);
    EXPECT_EQ(wet.getMax(), 520);
    EXPECT_EQ(wet.getString(520), u"Bell");
    EXPECT_EQ(wet.getString(505), u"");  // a dry output
    EXPECT_TRUE(wet.isEmpty(505));
    EXPECT_EQ(wet.getIndexOf(u"Relay"), -1);
    EXPECT_EQ(wet.getMaxFieldLength(), 17);

    const DeviceStringMapper outputs((1U << WetOutput) | (1U << DryOutput) | (1U << NullOutput));
    EXPECT_EQ(outputs.getSize(), 4);
    EXPECT_EQ(outputs.getMin(), 0);
    EXPECT_EQ(outputs.getMax(), 520);
    EXPECT_EQ(outputs.getIndexOf(u"Relay"), 505);
    EXPECT_EQ(outputs.clone()->getString(505), u"Relay");

    // No category, or only empty ones: no bounds and nothing found.
    for (const unsigned mask : {0U, 1U << CO2SuppressionOutput}) {
        const DeviceStringMapper none(mask);
        EXPECT_EQ(none.getSize(), 0) << mask;
        EXPECT_EQ(none.getMin(), 0) << mask;
        EXPECT_EQ(none.getMax(), 0) << mask;
        EXPECT_TRUE(none.isEmpty(0)) << mask;
    }
}

TEST_F(DeviceMapperTest, AClassMapperJoinsDevicesUserTypesAndElementTypes) {
    DeviceInfoManager manager;
    manager.buildCatalogue(threeClasses());
    const DeviceTypeMapper types(manager);
    StandardDeviceList::getReference().setUserRange(600, 609);
    const DeviceClassMapper mapper(types);

    // Devices first: 510 is both a device and no class; an analog sensor is left out.
    EXPECT_EQ(mapper.getString(510), u"Pipe");
    EXPECT_EQ(mapper.getString(520), u"Bell");
    EXPECT_EQ(mapper.getString(700), u"");
    EXPECT_EQ(mapper.getString(600), u"User device 0");
    EXPECT_EQ(mapper.getString(601), u"User device 1");
    EXPECT_EQ(mapper.getString(150), u"Aspirating detector");
    EXPECT_EQ(mapper.getString(40000), u"");
    EXPECT_EQ(mapper.getString(-3), u"");
    // A device name wins over a class of the same name.
    EXPECT_EQ(mapper.getIndexOf(u"Pipe"), 510);
    EXPECT_EQ(mapper.getIndexOf(u"Panel"), 30000);
    EXPECT_EQ(mapper.getIndexOf(u"User device 0"), -1);

    // The null output, three outputs, and the three classes, with room for ten user types.
    EXPECT_EQ(mapper.getSize(), 4 + 3 + 10);
    EXPECT_EQ(mapper.getMin(), 0);
    EXPECT_EQ(mapper.getMax(), 30002);
    EXPECT_EQ(mapper.getMaxFieldLength(), 19);
    EXPECT_EQ(mapper.clone()->getString(601), u"User device 1");
}

TEST_F(DeviceMapperTest, TheManagersMappersFollowClassesMadeOnDemand) {
    DeviceInfoManager manager;
    const CatalogueTestContributor contributor(31000, 31999);
    manager.registerPseudoTypeContributor(contributor);
    manager.buildCatalogue(threeClasses());
    const StringMapper& wired = manager.getExternalDeviceMapper();
    EXPECT_EQ(&wired, &manager.getExternalDeviceMapper());
    EXPECT_EQ(wired.getString(520), u"Bell");
    EXPECT_EQ(wired.getString(30000), u"Panel");
    EXPECT_EQ(wired.getMax(), 30002);
    // A class made on demand widens the type mapper, and so the external-device mapper.
    EXPECT_EQ(manager.getDeviceTypeMapper().getString(31500), u"Pseudo");
    EXPECT_EQ(manager.getDeviceTypeMapper().getMax(), 31500);
    EXPECT_EQ(wired.getMax(), 31502);
    EXPECT_EQ(wired.getString(31500), u"Pseudo");
}
