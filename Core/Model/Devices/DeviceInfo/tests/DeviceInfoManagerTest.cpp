#include "Core/Model/Devices/DeviceInfo/DeviceInfoManager.h"
#include "Core/Model/Devices/DeviceInfo/tests/CatalogueTestClasses.h"
#include "Core/Model/Devices/ParamObjs/ElementState.h"

#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Services/AppModelServices.h"
#include "Utils/Model/Services/ModelFramework.h"
#include "Utils/Model/VParam/Enum/StringMapper.h"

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
                auto info = std::make_unique<CatalogueTestClass>(500, entry.name, entry.first, entry.last);
                info->root();
                infos.push_back(std::move(info));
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
        std::size_t reports = 0;
    };
    const std::vector<Case> cases = {
        {"both without range: the first stays", {{u"A", {}, {}}, {u"B", {}, {}}}, u"A;"},
        {"one without range: the first stays, reported", {{u"A", {}, {}}, {u"B", version(1, 0), version(1, 99)}},
         u"A;", 1},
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
        ScopedLogCapture asserts(getAssertionLogger());
        DeviceInfoManager manager;
        manager.buildCatalogue(familyOf500(c.registrations));
        EXPECT_EQ(chainOf(manager.getDeviceInfo(500)), c.chain) << c.what;
        EXPECT_EQ(asserts.getMessages().size(), c.reports) << c.what;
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
        static_cast<CatalogueTestClass&>(*infos.back()).in(110);
        infos.push_back(std::make_unique<CatalogueTestClass>(110, u"Network"));
        static_cast<CatalogueTestClass&>(*infos.back()).root();
    });
    auto second = std::make_unique<CatalogueTestFamily>(u"Gas", 200, 299, [](ClassInfoManager::ClassInfoList& infos) {
        infos.push_back(std::make_unique<CatalogueTestClass>(200, u"Sensor"));
        static_cast<CatalogueTestClass&>(*infos.back()).root();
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
    ASSERT_NE(sensor->getState(), nullptr);
    EXPECT_EQ(sensor->getState()->getId(), ElementState::OfflineId);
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
    EXPECT_EQ(manager.getDeviceTypeMapper().getMax(), 700);  // brought up to date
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

// A site: network 10 (a root) holds loop 20, which holds detector 30; module 31 sits in
// loop 20 or directly in the network; 40 names a container nobody has; panel 50 may be a
// root but names a missing container; 60 is a root that inherits the network's children.
DeviceInfoManager::ClassInfoManagerList siteFamily() {
    DeviceInfoManager::ClassInfoManagerList providers;
    providers.push_back(std::make_unique<CatalogueTestFamily>(
        u"Site", 1, 100, [](ClassInfoManager::ClassInfoList& infos) {
            auto network = std::make_unique<CatalogueTestClass>(10, u"Network");
            network->root();
            const ElementClassInfo* networkInfo = network.get();
            infos.push_back(std::move(network));
            infos.push_back(std::make_unique<CatalogueTestClass>(20, u"Loop"));
            static_cast<CatalogueTestClass&>(*infos.back()).in(10);
            infos.push_back(std::make_unique<CatalogueTestDevice>(30, u"Detector"));
            static_cast<CatalogueTestDevice&>(*infos.back()).in(20);
            infos.push_back(std::make_unique<CatalogueTestDevice>(31, u"Module"));
            static_cast<CatalogueTestDevice&>(*infos.back()).in(20, {10});
            infos.push_back(std::make_unique<CatalogueTestDevice>(40, u"Stray"));
            static_cast<CatalogueTestDevice&>(*infos.back()).in(99);
            infos.push_back(std::make_unique<CatalogueTestClass>(50, u"Panel"));
            static_cast<CatalogueTestClass&>(*infos.back()).in(99).root();
            infos.push_back(std::make_unique<CatalogueTestClass>(60, u"Gateway"));
            static_cast<CatalogueTestClass&>(*infos.back()).root().basedOn(networkInfo);
        }));
    return providers;
}

std::vector<int> idsOf(const std::vector<const ElementClassInfo*>& infos) {
    std::vector<int> ids;
    for (const ElementClassInfo* info : infos) {
        ids.push_back(info != nullptr ? info->getId() : -1);
    }
    return ids;
}

TEST(DeviceInfoManagerTest, BuildDropsOrphansAndLinksContainersAndChildren) {
    ScopedLogCapture asserts(getAssertionLogger());
    DeviceInfoManager manager;
    manager.buildCatalogue(siteFamily());

    std::vector<const ElementClassInfo*> known;
    manager.getDeviceInfoList(known);
    EXPECT_EQ(idsOf(known), (std::vector<int>{10, 20, 30, 31, 50, 60}));
    ASSERT_EQ(manager.getOtherApprovalDevices().size(), 1u);
    EXPECT_EQ(manager.getOtherApprovalDevices()[0]->getId(), 40);
    EXPECT_EQ(manager.getDeviceInfo(40), nullptr);
    EXPECT_EQ(nameOf(manager.getFilteredDeviceInfo(40)), u"Stray");
    EXPECT_EQ(manager.getFilteredDeviceInfo(41), nullptr);

    const ElementClassInfo& network = *manager.getDeviceInfo(10);
    const ElementClassInfo& loop = *manager.getDeviceInfo(20);
    const ElementClassInfo& module = *manager.getDeviceInfo(31);
    EXPECT_EQ(manager.getDeviceInfo(50)->getContainerId(), 0);  // a root whose container is missing
    EXPECT_EQ(loop.getContainerType(), &network);
    // The other containers are linked first, so the network is the module's container.
    EXPECT_EQ(module.getContainerType(), &network);
    EXPECT_EQ(idsOf(network.getChildTypes()), (std::vector<int>{20, 31}));
    EXPECT_EQ(idsOf(loop.getChildTypes()), (std::vector<int>{30, 31}));
    EXPECT_TRUE(loop.isLegalChildType(module));
    EXPECT_FALSE(loop.isLegalChildType(network));
    // The gateway accepts what its base class, the network, accepts.
    EXPECT_EQ(idsOf(manager.getDeviceInfo(60)->getChildTypes()), (std::vector<int>{20, 31}));

    // Devices and their containers below the topmost one form the device address.
    EXPECT_TRUE(manager.getDeviceInfo(30)->isPartOfDeviceAddress());
    EXPECT_TRUE(loop.isPartOfDeviceAddress());
    EXPECT_FALSE(network.isPartOfDeviceAddress());
    EXPECT_FALSE(manager.getDeviceInfo(50)->isPartOfDeviceAddress());
    EXPECT_TRUE(asserts.getMessages().empty());

    // The type mapper names the classes kept, up to the highest type id.
    const StringMapper& types = manager.getDeviceTypeMapper();
    EXPECT_EQ(types.getString(30), u"Detector");
    EXPECT_EQ(types.getString(40), u"");  // set aside
    EXPECT_EQ(types.getMax(), 60);

    // A loop makes the detector it accepts, and nothing it does not.
    const std::unique_ptr<FireSystemElement> loopElement = manager.createDevice(&loop);
    const std::unique_ptr<FireSystemElement> detector = manager.createCompatibleDevice(*loopElement, 30);
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(detector->getClassInfo().getId(), 30);
    EXPECT_EQ(manager.createCompatibleDevice(*loopElement, 999), nullptr);
    EXPECT_EQ(manager.createCompatibleDevice(*loopElement, 10), nullptr);
    EXPECT_EQ(asserts.getMessages().size(), 1u);  // the network below a loop is reported
}

// The running product: monitoring-only or not.
class ProductFramework : public ModelFramework {
public:
    explicit ProductFramework(bool monitoring) : m_monitoring(monitoring) {
        AppModelServices::setModelFramework(*this);
    }
    ~ProductFramework() override { AppModelServices::clearModelFramework(); }
    ProductFramework(const ProductFramework&) = delete;
    ProductFramework& operator=(const ProductFramework&) = delete;

    Win32Registry& getRegistry() override { throw std::logic_error("not used"); }
    const ProductInformation& getProductInformation() override { throw std::logic_error("not used"); }
    AppSettingsManager& getAppSettingsManager() override { throw std::logic_error("not used"); }
    bool isMonitoringProduct() override { return m_monitoring; }
    std::vector<NotificationPublisher*> getAllNotificationPublishers() override { return {}; }
    const AppCommandLineInfo& getCommandLineInfo() override { throw std::logic_error("not used"); }

private:
    bool m_monitoring;
};

TEST(DeviceInfoManagerTest, AMonitoringProductSetsAsideClassesThatCannotBeMonitored) {
    const ProductFramework monitoring(true);
    DeviceInfoManager::ClassInfoManagerList providers;
    providers.push_back(std::make_unique<CatalogueTestFamily>(
        u"Family", 1, 1000, [](ClassInfoManager::ClassInfoList& infos) {
            infos.push_back(std::make_unique<CatalogueTestClass>(500, u"Old", version(1, 0), version(2, 0)));
            infos.push_back(std::make_unique<CatalogueTestClass>(500, u"New", version(3, 0), kTop));
            infos.push_back(std::make_unique<CatalogueTestClass>(400, u"Other"));
            infos.push_back(std::make_unique<CatalogueTestClass>(600, u"Watched"));
            for (std::size_t i = 0; i < 3; ++i) {
                static_cast<CatalogueTestClass&>(*infos[i]).notMonitored();
            }
            static_cast<CatalogueTestClass&>(*infos.back()).root();
        }));
    DeviceInfoManager manager;
    manager.buildCatalogue(std::move(providers));

    EXPECT_EQ(manager.getDeviceCount(), 1);
    EXPECT_EQ(manager.getDeviceInfo(500), nullptr);
    const std::vector<std::u16string> aside = {u"Other", u"Old", u"New"};  // by type id, then range
    ASSERT_EQ(manager.getOtherApprovalDevices().size(), aside.size());
    for (std::size_t i = 0; i < aside.size(); ++i) {
        EXPECT_EQ(nameOf(manager.getOtherApprovalDevices()[i].get()), aside[i]);
    }
    const VersionType v150 = version(1, 50);
    const VersionType v250 = version(2, 50);
    EXPECT_EQ(nameOf(manager.getFilteredDeviceInfo(500)), u"New");
    EXPECT_EQ(nameOf(manager.getFilteredDeviceInfo(500, &v150)), u"Old");
    EXPECT_EQ(manager.getFilteredDeviceInfo(500, &v250), nullptr);
    EXPECT_EQ(nameOf(manager.getFilteredDeviceInfo(400, &v250)), u"Other");

    // A class made on demand that the product refuses is reported and not kept.
    ScopedLogCapture asserts(getAssertionLogger());
    const CatalogueTestContributor contributor(700, 700);
    manager.registerPseudoTypeContributor(contributor);
    auto refused = std::make_unique<CatalogueTestClass>(701, u"Refused");
    refused->notMonitored();
    manager.addPseudoClassInfo(std::move(refused));
    EXPECT_EQ(manager.getDeviceInfo(701), nullptr);
    EXPECT_EQ(asserts.getMessages().size(), 1u);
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

// A family named by a text number of the language library.
class NumberedFamily : public ClassInfoManager {
public:
    explicit NumberedFamily(std::uint32_t nameId) : ClassInfoManager(nameId) {}
    int getFirstTypeId() const override { return 1; }
    int getLastTypeId() const override { return 10; }
    void buildClassInfos(ClassInfoList&) override {}
};

TEST(DeviceInfoManagerTest, OverlappingFamiliesWithDifferentNamesAreReportedAndTheFirstNamesTheType) {
    DeviceInfoManager::ClassInfoManagerList providers;
    const auto none = [](ClassInfoManager::ClassInfoList&) {};
    providers.push_back(std::make_unique<CatalogueTestFamily>(u"Pipes", 100, 199, none));
    providers.push_back(std::make_unique<CatalogueTestFamily>(u"Pipes", 150, 159, none));
    providers.push_back(std::make_unique<CatalogueTestFamily>(u"Gas", 190, 299, none));
    DeviceInfoManager manager;
    manager.buildCatalogue(std::move(providers));
    ScopedLogCapture asserts(getAssertionLogger());
    EXPECT_EQ(*manager.getClassInfoManagerNameForDevice(155), u"Pipes");
    EXPECT_TRUE(asserts.getMessages().empty());
    EXPECT_EQ(*manager.getClassInfoManagerNameForDevice(195), u"Pipes");
    EXPECT_EQ(asserts.getMessages().size(), 1u);
}

TEST(DeviceInfoManagerTest, AFamilyNamedByATextNumberTakesItsTextOrReportsItMissing) {
    const ScopedStringTable texts(std::make_shared<MapStringTable>(MapStringTable{{4100, u"Aspirating"}}));
    ScopedLogCapture asserts(getAssertionLogger());
    EXPECT_EQ(NumberedFamily(4100).getName(), u"Aspirating");
    EXPECT_TRUE(asserts.getMessages().empty());
    EXPECT_EQ(NumberedFamily(4101).getName(), u"");
    EXPECT_EQ(asserts.getMessages().size(), 1u);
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
