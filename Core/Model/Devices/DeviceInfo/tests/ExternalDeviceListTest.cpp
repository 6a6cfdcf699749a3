#include "Core/Model/Devices/DeviceInfo/EventTypeList.h"
#include "Core/Model/Devices/DeviceInfo/StandardDeviceList.h"
#include "Core/Model/Devices/DeviceInfo/tests/ScopedIssueRecorder.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace DeviceCategories;

// Texts used by the devices of these tests beyond the core's own.
constexpr unsigned kBell = 60001;
constexpr unsigned kSounder = 60002;
constexpr unsigned kRelay = 60003;

std::shared_ptr<MapStringTable> deviceTexts() {
    std::shared_ptr<MapStringTable> table = makeEnglishCoreStringTable();
    table->setString(kBell, u"Bell");
    table->setString(kSounder, u"Sounder");
    table->setString(kRelay, u"Relay");
    return table;
}

// A list of a family of its own (the list's constructor is for derived lists).
class FamilyDeviceList : public ExternalDeviceList {};

class ExternalDeviceListTest : public ::testing::Test {
protected:
    ExternalDeviceListTest() { StandardDeviceList::destroy(); }
    ~ExternalDeviceListTest() override { StandardDeviceList::destroy(); }

    ScopedStringTable m_strings{deviceTexts()};
};

std::unique_ptr<ExternalDevice> device(int id, int category = DryOutput, unsigned name = kRelay) {
    return std::make_unique<ExternalDevice>(id, category, name, 0);
}

}  // namespace

TEST_F(ExternalDeviceListTest, SuppressionOutputsCountAsWetOutputs) {
    const ExternalDevice co2(1, CO2SuppressionOutput, kBell, 0);
    const ExternalDevice suppression(2, SuppressionOutput, kBell, 0);
    const ExternalDevice wet(3, WetOutput, kBell, 0);
    struct Case {
        const ExternalDevice& device;
        int category;
        bool isOf;
    };
    const Case cases[] = {
        {co2, CO2SuppressionOutput, true}, {co2, SuppressionOutput, true},  {co2, WetOutput, true},
        {co2, DryOutput, false},           {suppression, SuppressionOutput, true}, {suppression, WetOutput, true},
        {suppression, CO2SuppressionOutput, false}, {wet, SuppressionOutput, false}, {wet, WetOutput, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.device.isOfType(c.category), c.isOf) << c.device.getDeviceId() << " of " << c.category;
    }
}

TEST_F(ExternalDeviceListTest, DevicesCompareByIdAndAreIdenticalOnlyInEverything) {
    const ExternalDevice bell(7, WetOutput, kBell, 0);
    const ExternalDevice sameIdOtherName(7, WetOutput, kSounder, 0);
    const ExternalDevice sameIdOtherCategory(7, DryOutput, kBell, 0);
    EXPECT_TRUE(bell == sameIdOtherName);
    EXPECT_TRUE(bell == 7);
    EXPECT_FALSE(bell.isIdentical(sameIdOtherName));
    EXPECT_FALSE(bell.isIdentical(sameIdOtherCategory));
    EXPECT_TRUE(bell.isIdentical(*bell.clone()));
    EXPECT_TRUE(ExternalDevice(3, WetOutput, kBell, 0) < bell);
    EXPECT_STREQ(reinterpret_cast<const char*>(bell.getName()), reinterpret_cast<const char*>(u"Bell"));
    EXPECT_EQ(std::u16string(bell.getAbbreviation()), u"Bell");
}

TEST_F(ExternalDeviceListTest, AGroupLooksIdsUpOnlyWithinItsFirstAndLastId) {
    ExternalDeviceGroup group;
    for (const int id : {3, 5, 9}) {
        group.add(device(id));
    }
    EXPECT_EQ(group.find(5)->getDeviceId(), 5);
    for (const int absent : {1, 4, 10, -1}) {
        EXPECT_EQ(group.find(absent), nullptr) << absent;
    }
    EXPECT_EQ(group.getMinId(), 3);
    EXPECT_EQ(group.getMaxId(), 9);

    // Unsorted, 9 lies outside [9, 3] and is not found until the group is sorted.
    ExternalDeviceGroup unsorted;
    unsorted.add(device(9));
    unsorted.add(device(3));
    EXPECT_EQ(unsorted.find(9), nullptr);
    unsorted.sortDevices();
    EXPECT_EQ(unsorted.find(9)->getDeviceId(), 9);
    EXPECT_EQ(unsorted.getElementAt(0)->getDeviceId(), 3);
}

TEST_F(ExternalDeviceListTest, AnEmptyGroupFindsNothingAndReportsItsBounds) {
    AssertionCapture asserts;
    const ExternalDeviceGroup empty;
    EXPECT_EQ(empty.find(0), nullptr);
    EXPECT_EQ(empty.find(u"Relay"), nullptr);
    EXPECT_EQ(asserts.count(), 0U);
    EXPECT_EQ(empty.getMinId(), 0);
    EXPECT_EQ(empty.getMaxId(), 0);
    EXPECT_EQ(empty.getElementAt(0), nullptr);
    EXPECT_EQ(asserts.count(), 3U);
}

TEST_F(ExternalDeviceListTest, FindByNameIsExactAndSearchesTheCategoriesInOrder) {
    FamilyDeviceList list;
    list.addWetOutputDeviceType(20, kBell, 0);
    list.addDryOutputDeviceType(30, kBell, 0);
    list.addSuppressionDeviceType(40, kSounder, 0);
    list.sortLists();
    EXPECT_EQ(list.find(u"Bell")->getDeviceId(), 30);  // dry outputs come before wet ones
    EXPECT_EQ(list.find(u"bell"), nullptr);
    EXPECT_EQ(list.find(u"Sounder")->getType(), SuppressionOutput);
    EXPECT_EQ(list.find(40)->getDeviceId(), 40);
    EXPECT_EQ(list.getWetOutputList().getSize(), 1);
    EXPECT_EQ(list.getNullOutput(), nullptr);
}

TEST_F(ExternalDeviceListTest, UnknownCategoriesAndIdsAnswerNothing) {
    AssertionCapture asserts;
    FamilyDeviceList list;
    list.addDeviceType(static_cast<DeviceCats>(7), device(1));
    list.addDeviceType(static_cast<DeviceCats>(-1), device(2));
    EXPECT_EQ(asserts.count(), 2U);
    EXPECT_EQ(list.find(1), nullptr);
    EXPECT_EQ(list.find(2), nullptr);
    for (const int category : {-1, 7, 1 << 20}) {
        EXPECT_EQ(list.getDeviceList(category).getSize(), 0) << category;
        EXPECT_EQ(ExternalDeviceList::getCategoryName(category), u"") << category;
    }
}

TEST_F(ExternalDeviceListTest, AnInputRaisesItsEventTypeAndAnUnknownOneIsReported) {
    FamilyDeviceList list;
    list.addInputDeviceType(50, kBell, 4, 0);
    const ExternalDevice* input = list.find(50);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->getType(), InputSwitch);
    ASSERT_NE(input->getEvent(), nullptr);
    EXPECT_EQ(input->getEvent()->getId(), 4);

    AssertionCapture asserts;
    list.addInputDeviceType(51, kSounder, 13, 0);
    list.sortLists();
    EXPECT_EQ(asserts.count(), 1U);
    const ExternalDevice* withoutEvent = list.find(51);
    ASSERT_NE(withoutEvent, nullptr);
    EXPECT_EQ(withoutEvent->getEvent(), nullptr);
    EXPECT_EQ(withoutEvent->getType(), InputSwitch);
}

TEST_F(ExternalDeviceListTest, AMissingNameIsReportedAndLeftEmpty) {
    ScopedIssueRecorder issues;
    const ExternalDevice nameless(1, DryOutput, 61000, 0);
    EXPECT_EQ(std::u16string(nameless.getName()), u"");
    EXPECT_EQ(issues.m_reports, (std::vector<InternationalString>{u"Invalid string ID 61000"}));
}

TEST_F(ExternalDeviceListTest, CategoryNamesAreLoadedAgainAfterTheLastListIsGone) {
    {
        FamilyDeviceList list;
        EXPECT_EQ(ExternalDeviceList::getCategoryName(CO2SuppressionOutput), u"CO2 Suppression Output");
        EXPECT_EQ(ExternalDeviceList::getCategoryNames()[WetOutput], u"NAC Output");
        EXPECT_EQ(ExternalDeviceList::getCategoryNames()[NullOutput], u"  ");
    }
    std::shared_ptr<MapStringTable> renamed = makeEnglishCoreStringTable();
    renamed->setString(32030, u"Wet Output");
    const ScopedStringTable other(renamed);
    FamilyDeviceList list;
    EXPECT_EQ(ExternalDeviceList::getCategoryName(WetOutput), u"Wet Output");
}

TEST_F(ExternalDeviceListTest, TheStandardListStartsWithTheNullOutputAndAnEmptyUserRange) {
    StandardDeviceList& devices = StandardDeviceList::getReference();
    const ExternalDevice* nullOutput = devices.find(0);
    ASSERT_NE(nullOutput, nullptr);
    EXPECT_EQ(nullOutput, devices.getNullOutput());
    EXPECT_EQ(nullOutput->getType(), NullOutput);
    EXPECT_EQ(nullOutput->getIconId(), 133U);
    EXPECT_EQ(nullOutput->getIcon(), nullptr);

    for (const int type : {-1, 0, 1, 1000}) {
        EXPECT_FALSE(devices.isUserDeviceType(type)) << type;
    }
    devices.setUserRange(200, 209);
    EXPECT_EQ(devices.getFirstUserInputType(), 200);
    struct Case {
        int type;
        bool isUser;
    };
    for (const Case c : {Case{199, false}, Case{200, true}, Case{209, true}, Case{210, false}}) {
        EXPECT_EQ(devices.isUserDeviceType(c.type), c.isUser) << c.type;
    }
}
