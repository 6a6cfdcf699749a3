#include "Core/Model/Devices/DeviceInfo/EventCategoryList.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/Enum/StringMapper.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace EventCategory;

// A list built from the core's own English texts, made anew for every test.
class EventCategoryListTest : public ::testing::Test {
protected:
    EventCategoryListTest() { EventCategoryList::destroy(); }
    ~EventCategoryListTest() override { EventCategoryList::destroy(); }

    ScopedStringTable m_strings{makeEnglishCoreStringTable()};
    // Made after the table is in place and the old list is gone.
    static const EventCategoryList& list() { return EventCategoryList::getReference(); }
};

}  // namespace

TEST_F(EventCategoryListTest, TheCoreTableNamesEveryCategoryThatHasAText) {
    const StringMapper& mapper = list().getCategoryMapper();
    // 39 categories have a text, but a text maps back to one value: 26 shares the text of 2
    // and stays out, so that "Supervisory" parses to the main category.
    EXPECT_EQ(mapper.getNoValidChoices(), 38);
    EXPECT_TRUE(mapper.isEmpty(SupervisoryDetailed));
    EXPECT_EQ(mapper.getString(Fire1), u"Fire 1");
    EXPECT_EQ(mapper.getString(NonFireAlarm), u"Non-Fire Alarm");
    EXPECT_EQ(mapper.getString(LowHumidityAlarm), u"Low Humidity Alarm");
    EXPECT_EQ(mapper.getIndexOf(u"Supervisory"), Supervisory);
    for (const int noText : {33, 34, 41, 42, -1}) {
        EXPECT_TRUE(mapper.isEmpty(noText)) << noText;
    }
}

TEST_F(EventCategoryListTest, ASubsetMapperKeepsTheGivenCategoriesWithTheirTexts) {
    const std::unique_ptr<StringMapper> subset = list().createCategoryMapper({Fire2, Alarm, Scan});
    EXPECT_EQ(subset->getNoValidChoices(), 2);  // Scan has no text
    EXPECT_EQ(subset->getString(Fire2), u"Fire 2");
    EXPECT_EQ(subset->getString(Alarm), u"Alarm");
    EXPECT_TRUE(subset->isEmpty(Fire1));
    EXPECT_EQ(EventCategoryList::createCategoryMapper()->getNoValidChoices(), 38);
}

TEST_F(EventCategoryListTest, PriorityOrdersCategories) {
    struct Case {
        ::EventCategory::EventCategory lower;
        ::EventCategory::EventCategory higher;
        bool isLess;
    };
    const Case cases[] = {
        {Fire1, Fire2, true},
        {Supervisory, SupervisoryDetailed, true},  // 0 < 10
        {NonSupervisoryAlarm, Notify, false},      // both 0
        {Fire2, Fire1, false},
        {MismatchedDevices, Disabled, true},
        {GasLowAlarm, GasHighAlarm, true},
        {Alarm, NonFireAlarm, false},  // equal priorities
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list().isLessThan(c.lower, c.higher), c.isLess) << c.lower << " < " << c.higher;
    }
}

TEST_F(EventCategoryListTest, ACategoryOutsideTheTableIsReportedAndCountsAsPriorityZero) {
    AssertionCapture asserts;
    const auto outside = static_cast<::EventCategory::EventCategory>(EventCategoryCount);
    const auto negative = static_cast<::EventCategory::EventCategory>(-5);
    EXPECT_TRUE(list().isLessThan(outside, Fire1));
    EXPECT_FALSE(list().isLessThan(Notify, negative));
    EXPECT_EQ(asserts.count(), 2U);
    EXPECT_EQ(list().getPriority(1000000), 0);
    EXPECT_EQ(list().getPriority(Fire2), 22);
}

TEST_F(EventCategoryListTest, GasCategoriesJoinTheDisplayedListOnceEnabled) {
    const std::vector<unsigned> basic{19, 18, 28, 20, 17, 16, 27, 2, 22, 3, 21, 30};
    const std::vector<unsigned> extended{19, 18, 28, 20, 32, 31, 35, 38, 17, 16, 27, 2, 22, 3, 21, 30};
    EXPECT_FALSE(list().areGasCategoriesEnabled());
    EXPECT_EQ(list().getDisplayedAELCategories(), basic);
    EXPECT_EQ(list().getAELCategories(), extended);
    EventCategoryList::getReference().enableGasCategories();
    EXPECT_TRUE(list().areGasCategoriesEnabled());
    EXPECT_EQ(list().getDisplayedAELCategories(), extended);
}

TEST(EventCategoryLevels, AnalogLevelsGiveDetailedCategories) {
    struct Case {
        int level;
        bool supervisory;
        ::EventCategory::EventCategory detailed;
    };
    const Case cases[] = {
        {3, false, Fire1}, {4, false, Fire2}, {3, true, Supervisory1}, {4, true, Supervisory2},
        {2, true, Action},  // a Pre Alarm level stays Pre Alarm
        {1, false, Alert},  {0, false, None},  {5, false, None},     {-1, false, None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventCategoryList::detailedCatFromAnalogLevel(c.level, c.supervisory), c.detailed)
            << c.level << (c.supervisory ? " supervisory" : "");
    }
}

TEST(EventCategoryLevels, GasLevelsGiveTheFirstRowOfTheLevel) {
    EXPECT_EQ(EventCategoryList::detailedCatFromGasLevel(2), GasHighAlarm);
    EXPECT_EQ(EventCategoryList::detailedCatFromGasLevel(1), GasLowAlarm);
    EXPECT_EQ(EventCategoryList::detailedCatFromGasLevel(5), None);
}

TEST(EventCategoryLevels, DetailedCategoriesGiveLevelAndMainCategory) {
    struct Case {
        ::EventCategory::EventCategory detailed;
        int level;
        ::EventCategory::EventCategory main;
    };
    const Case cases[] = {
        {SupervisoryDetailed, 1, Supervisory}, {Humidity, 1, Alarm},     {GasHighAlarm, 2, Alarm},
        {Action, 2, PreAlarm},                 {Analytics, 1, Analytics}, {None, 0, None},
    };
    for (const Case& c : cases) {
        ::EventCategory::EventCategory main = Scan;
        EXPECT_EQ(EventCategoryList::activationLevelFromDetailedCat(c.detailed, &main), c.level) << c.detailed;
        EXPECT_EQ(main, c.main) << c.detailed;
        EXPECT_EQ(EventCategoryList::mainCatFromDetailedCat(c.detailed), c.main) << c.detailed;
    }
    for (const int unknown : {3, 41, 99, -1}) {
        const auto category = static_cast<::EventCategory::EventCategory>(unknown);
        ::EventCategory::EventCategory main = Scan;
        EXPECT_EQ(EventCategoryList::activationLevelFromDetailedCat(category, &main), -1) << unknown;
        EXPECT_EQ(main, Scan) << unknown;
        EXPECT_EQ(EventCategoryList::mainCatFromDetailedCat(category), None) << unknown;
    }
    EXPECT_EQ(EventCategoryList::activationLevelFromDetailedCat(Fire2, nullptr), 4);
}

TEST(EventCategoryLevels, ActiveEventListCategoriesFoldDetailedOnes) {
    const std::pair<::EventCategory::EventCategory, std::vector<int>> groups[] = {
        {Supervisory, {24, 25, 26}}, {Temperature, {36, 37}}, {Humidity, {39, 40}}, {Fire1, {18}}, {Scan, {41}}};
    for (const auto& [ael, detailed] : groups) {
        EXPECT_EQ(EventCategoryList::detailedCategoriesFromAELCategory(ael), detailed) << ael;
        for (const int category : detailed) {
            EXPECT_EQ(EventCategoryList::aelCategoryFromDetailedCategory(static_cast<::EventCategory::EventCategory>(category)),
                      ael)
                << category;
        }
    }
    // A number from a device that names no category comes back as it is.
    EXPECT_EQ(EventCategoryList::aelCategoryFromDetailedCategory(static_cast<::EventCategory::EventCategory>(77)), 77);
}
