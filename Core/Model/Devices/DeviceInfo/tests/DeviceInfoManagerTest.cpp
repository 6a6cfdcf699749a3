#include "Core/Model/Devices/DeviceInfo/DeviceInfoManager.h"
#include "Core/Model/Devices/DeviceInfo/tests/CatalogueTestClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Registration {
    const char16_t* name;
    VersionType first;
    VersionType last;
};

// One family registering type 500 once per entry, in order.
DeviceInfoManager::ClassInfoManagerList familyOf500(std::vector<Registration> registrations) {
    DeviceInfoManager::ClassInfoManagerList providers;
    providers.push_back(std::make_unique<CatalogueTestFamily>(
        u"Family", 1, 1000, [registrations](ClassInfoManager::ClassInfoList& infos) {
            for (const Registration& entry : registrations) {
                infos.push_back(std::make_unique<CatalogueTestClass>(500, entry.name, entry.first, entry.last));
            }
        }));
    return providers;
}

std::u16string nameOf(const ElementClassInfo* info) {
    return info != nullptr ? std::u16string(info->getName()) : u"(none)";
}

// The names along the version chain of an entry, newest first.
std::u16string chainOf(const ElementClassInfo* info) {
    std::u16string names;
    for (const VersionedObject* entry = info; entry != nullptr; entry = entry->getPreviousVersion()) {
        names += nameOf(dynamic_cast<const ElementClassInfo*>(entry)) + u";";
    }
    return names;
}

const VersionType kTop = version(255, 255, 65535);

TEST(DeviceInfoManagerTest, RegistrationsOfOneTypeMergeIntoOneVersionChain) {
    struct Case {
        const char* what;
        std::vector<Registration> registrations;
        std::u16string chain;
    };
    const std::vector<Case> cases = {
        {"both without range: the first stays", {{u"A", {}, {}}, {u"B", {}, {}}}, u"A;"},
        {"one without range: the first stays", {{u"A", {}, {}}, {u"B", version(1, 0), version(1, 99)}}, u"A;"},
        {"a later range becomes the entry", {{u"A", version(1, 0), version(1, 99, 99)}, {u"B", version(2, 0), kTop}},
         u"B;A;"},
        {"an earlier range goes behind", {{u"B", version(2, 0), kTop}, {u"A", version(1, 0), version(1, 99, 99)}},
         u"B;A;"},
        {"a contained range is dropped", {{u"A", version(1, 0), kTop}, {u"B", version(1, 10), version(1, 20)}},
         u"A;"},
        {"a containing range replaces", {{u"B", version(1, 10), version(1, 20)}, {u"A", version(1, 0), kTop}},
         u"A;"},
        {"three ranges in any order",
         {{u"B", version(2, 0), version(2, 99)}, {u"C", version(3, 0), kTop}, {u"A", version(1, 0), version(1, 99)}},
         u"C;B;A;"},
    };
    for (const Case& c : cases) {
        DeviceInfoManager manager;
        manager.buildCatalogue(familyOf500(c.registrations));
        EXPECT_EQ(chainOf(manager.getDeviceInfo(500)), c.chain) << c.what;
        EXPECT_EQ(manager.getDeviceCount(), 1) << c.what;
    }
}

TEST(DeviceInfoManagerTest, AVersionIsAnsweredByTheEntryOfItsRange) {
    DeviceInfoManager manager;
    manager.buildCatalogue(familyOf500(
        {{u"A", version(1, 0), version(1, 99, 99)}, {u"B", version(2, 0), version(2, 50)}, {u"C", version(3, 0), kTop}}));
    const VersionType empty;
    const VersionType v105 = version(1, 5);
    const VersionType v210 = version(2, 10);
    const VersionType v300 = version(3, 0);
    EXPECT_EQ(nameOf(manager.getDeviceInfo(500)), u"C");
    EXPECT_EQ(nameOf(manager.getDeviceInfo(500, &empty)), u"C");
    EXPECT_EQ(nameOf(manager.getDeviceInfo(500, &v105)), u"A");
    EXPECT_EQ(nameOf(manager.getDeviceInfo(500, &v210)), u"B");
    EXPECT_EQ(nameOf(manager.getDeviceInfo(TypeVer(500, v300))), u"C");
    EXPECT_EQ(manager.getDeviceInfo(501, &v105), nullptr);
}

TEST(DeviceInfoManagerTest, BuildSetsUpEveryClassAndLetsEachFamilyUpdateOnce) {
    DeviceInfoManager::ClassInfoManagerList providers;
    auto first = std::make_unique<CatalogueTestFamily>(u"Pipes", 100, 199, [](ClassInfoManager::ClassInfoList& infos) {
        infos.push_back(std::make_unique<CatalogueTestClass>(120, u"Detector"));
        infos.push_back(std::make_unique<CatalogueTestClass>(110, u"Network"));
    });
    auto second = std::make_unique<CatalogueTestFamily>(u"Gas", 200, 299, [](ClassInfoManager::ClassInfoList& infos) {
        infos.push_back(std::make_unique<CatalogueTestClass>(200, u"Sensor"));
    });
    const CatalogueTestFamily& pipes = *first;
    providers.push_back(std::move(first));
    providers.push_back(std::move(second));

    DeviceInfoManager manager;
    manager.buildCatalogue(std::move(providers));
    EXPECT_EQ(pipes.runTimeUpdates, 1);

    std::vector<const ElementClassInfo*> infos{nullptr};
    manager.getDeviceInfoList(infos);
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos[0]->getId(), 110);
    EXPECT_EQ(infos[1]->getId(), 120);
    EXPECT_EQ(infos[2]->getId(), 200);
    // Set up: the id lookup answers the parameter of an element made through the manager.
    std::unique_ptr<FireSystemElement> sensor = manager.createDevice(200);
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(&sensor->getClassInfo(), infos[2]);
    EXPECT_NE(sensor->getParam(1001), nullptr);
    EXPECT_EQ(manager.createDevice(nullptr), nullptr);
    EXPECT_EQ(manager.createDevice(999), nullptr);

    EXPECT_EQ(*manager.getClassInfoManagerNameForDevice(150), u"Pipes");
    EXPECT_EQ(*manager.getClassInfoManagerNameForDevice(299), u"Gas");
    EXPECT_EQ(manager.getClassInfoManagerNameForDevice(300), nullptr);
}

TEST(DeviceInfoManagerTest, AnUnknownTypeIsMadeByTheFirstContributorThatCan) {
    DeviceInfoManager manager;
    EXPECT_EQ(manager.getDeviceInfo(700), nullptr);

    const CatalogueTestContributor narrow(800, 800);
    const CatalogueTestContributor wide(700, 900);
    const CatalogueTestContributor never(0, 1000);
    manager.registerPseudoTypeContributor(narrow);
    manager.registerPseudoTypeContributor(wide);
    manager.registerPseudoTypeContributor(never);

    const ElementClassInfo* made = manager.getDeviceInfo(700);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getId(), 700);
    EXPECT_EQ(manager.getDeviceCount(), 1);
    EXPECT_EQ(never.asked, 0);
    EXPECT_GE(made->getParamIndex(1001), 0);  // set up before it was added

    // Known from now on: no contributor is asked again.
    EXPECT_EQ(manager.getDeviceInfo(700), made);
    EXPECT_EQ(wide.asked, 1);
    // The type-and-version text makes the class too.
    EXPECT_EQ(manager.getTypeVerString(TypeVer(800, version(1, 2, 3))), TypeVer(800, version(1, 2, 3)).getString());
    EXPECT_EQ(manager.getDeviceCount(), 2);
    std::unique_ptr<FireSystemElement> made800 = manager.createDevice(800);
    ASSERT_NE(made800, nullptr);
    EXPECT_EQ(nameOf(&made800->getClassInfo()), u"Pseudo");
}

TEST(DeviceInfoManagerTest, InterfaceCardsAreFoundByIdAndNameTheirFamily) {
    DeviceInfoManager manager;
    const InternationalString family(u"Cards");
    DeviceInfoManager::IFCardMap cards;
    cards[30] = std::make_unique<CatalogueTestClass>(30, u"Relay card", version(1, 0), version(1, 99));
    cards[10] = std::make_unique<CatalogueTestClass>(10, u"Modem card");
    manager.registerSupportedIFCardList(std::move(cards), &family);

    std::vector<const ObjectClassInfo*> list;
    manager.getIFCardInfoList(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->getId(), 10);
    EXPECT_EQ(list[1]->getId(), 30);

    const VersionType v150 = version(1, 50);
    EXPECT_EQ(manager.getIFCardInfo(30, &v150), list[1]);
    EXPECT_EQ(manager.getIFCardInfo(31, &v150), nullptr);
    EXPECT_EQ(manager.getClassInfoManagerNameForDevice(30), &family);
    EXPECT_EQ(manager.getClassInfoManagerNameForDevice(31), nullptr);
}

TEST(DeviceInfoManagerTest, TheSingleInstanceIsMadeOnFirstUseAndCanBeReplaced) {
    DeviceInfoManager& first = DeviceInfoManager::getReference();
    EXPECT_EQ(&DeviceInfoManager::getReference(), &first);
    auto* replacement = new DeviceInfoManager();  // owned by the singleton from here on
    DeviceInfoManager::replace(replacement);
    EXPECT_EQ(&DeviceInfoManager::getReference(), replacement);
    DeviceInfoManager::destroy();
    EXPECT_FALSE(DeviceInfoManager::hasInstance());
}

}  // namespace
