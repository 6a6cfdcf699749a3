#include "Core/Model/Devices/DeviceInfo/ClassVersionIndex.h"
#include "Core/Model/Devices/DeviceInfo/DeviceInfoManager.h"
#include "Core/Model/Devices/DeviceInfo/tests/CatalogueTestClasses.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Type 40 in two versions (1.x and 3.x, newest first) and type 7 without a range.
ClassVersionIndex::ClassInfoMap twoTypes() {
    ClassVersionIndex::ClassInfoMap classes;
    auto newest = std::make_unique<CatalogueTestClass>(40, u"Three", version(3, 0), version(3, 99));
    newest->addPrevVersion(std::make_unique<CatalogueTestClass>(40, u"One", version(1, 0), version(1, 99)));
    classes.emplace(40, std::move(newest));
    classes.emplace(7, std::make_unique<CatalogueTestClass>(7, u"Plain"));
    return classes;
}

std::u16string nameOf(const ElementClassInfo* info) {
    return info != nullptr ? std::u16string(info->getName()) : u"(none)";
}

// Type ids come from devices and files: every id the classes do not hold is unknown,
// including ids beyond the table and outside the 16-bit range.
TEST(ClassVersionIndex, AnIdTheClassesDoNotHoldIsUnknown) {
    const ClassVersionIndex::ClassInfoMap classes = twoTypes();
    ClassVersionIndex index;
    EXPECT_EQ(nameOf(index.findEntry(40, classes)), u"Three");
    EXPECT_EQ(nameOf(index.findEntry(7, classes)), u"Plain");
    for (const int unknown : {0, 8, 39, 41, 0xFFFF, 0x10000, -1, INT_MIN, INT_MAX}) {
        EXPECT_EQ(index.findEntry(unknown, classes), nullptr) << unknown;
    }
    ClassVersionIndex empty;
    EXPECT_EQ(empty.findEntry(0, {}), nullptr);
}

TEST(ClassVersionIndex, AVersionIsAnsweredByTheChainAndRememberedUntilInvalidated) {
    ClassVersionIndex::ClassInfoMap classes = twoTypes();
    ClassVersionIndex index;
    const ElementClassInfo& entry = *index.findEntry(40, classes);
    struct Case {
        VersionType asked;
        std::u16string found;
    };
    for (int round = 0; round < 2; ++round) {  // worked out, then remembered
        for (const Case& c :
             {Case{version(1, 50), u"One"}, Case{version(3, 1), u"Three"}, Case{version(2, 0), u"(none)"}}) {
            EXPECT_EQ(nameOf(index.findVersion(40, entry, c.asked)), c.found) << round;
        }
    }
    // The same version of another type is that type's answer.
    EXPECT_EQ(nameOf(index.findVersion(7, *index.findEntry(7, classes), version(1, 50))), u"Plain");

    // The classes change: a version 2 joins the chain and type 9 arrives.
    index.invalidate();
    classes[40]->addPrevVersion(
        std::make_unique<CatalogueTestClass>(40, u"Two", version(2, 0), version(2, 99)));
    classes.emplace(9, std::make_unique<CatalogueTestClass>(9, u"Late"));
    EXPECT_EQ(nameOf(index.findEntry(9, classes)), u"Late");
    const ElementClassInfo& same = *index.findEntry(40, classes);
    EXPECT_EQ(nameOf(index.findVersion(40, same, version(2, 0))), u"Two");
}

// Versions come from devices: far more of them than the cache holds, so answers that
// share a slot push each other out, and every answer is still the chain's own.
TEST(ClassVersionIndex, AnswersStayRightWhenVersionsOutnumberTheCache) {
    const ClassVersionIndex::ClassInfoMap classes = twoTypes();
    ClassVersionIndex index;
    const ElementClassInfo& entry = *index.findEntry(40, classes);
    const auto asked = static_cast<std::uint32_t>(ClassVersionIndex::RememberedVersions * 4);
    for (int round = 0; round < 2; ++round) {
        for (const unsigned major : {1u, 2u, 3u}) {
            for (std::uint32_t i = 0; i < asked; ++i) {
                const VersionType firmware(major, i >> 16, i & 0xFFFF);
                const auto* expected =
                    dynamic_cast<const ElementClassInfo*>(entry.getInfoForVersion(firmware));
                ASSERT_EQ(index.findVersion(40, entry, firmware), expected) << major << " " << i;
            }
        }
    }
    EXPECT_EQ(nameOf(index.findVersion(40, entry, version(3, 2))), u"Three");
    EXPECT_EQ(nameOf(index.findVersion(40, entry, version(1, 0))), u"One");
}

// Through the catalogue: an id that only agrees with a known one in its low 16 bits, or
// a negative one, is unknown; a class added later is found at once, in every version.
TEST(ClassVersionIndex, TheCatalogueAnswersOnlyTheTypeIdsItHolds) {
    DeviceInfoManager::ClassInfoManagerList providers;
    providers.push_back(
        std::make_unique<CatalogueTestFamily>(u"Family", 1, 1000, [](ClassInfoManager::ClassInfoList& infos) {
            auto info = std::make_unique<CatalogueTestClass>(500, u"Known", version(1, 0), version(1, 99));
            info->root();
            infos.push_back(std::move(info));
        }));
    DeviceInfoManager manager;
    manager.buildCatalogue(std::move(providers));
    const VersionType v150 = version(1, 50);
    EXPECT_EQ(nameOf(manager.getDeviceInfo(500, &v150)), u"Known");
    for (const int unknown : {500 + 0x10000, 500 - 0x10000, -1, 501, INT_MAX}) {
        EXPECT_EQ(manager.getDeviceInfo(unknown, &v150), nullptr) << unknown;
        EXPECT_EQ(manager.getDeviceInfo(unknown), nullptr) << unknown;
    }

    auto late = std::make_unique<CatalogueTestClass>(501, u"Late", version(2, 0), version(2, 99));
    late->root();
    manager.addPseudoClassInfo(std::move(late));
    const VersionType v250 = version(2, 50);
    EXPECT_EQ(nameOf(manager.getDeviceInfo(501, &v250)), u"Late");
    EXPECT_EQ(manager.getDeviceInfo(501, &v150), nullptr);
}

}  // namespace
