#include <gtest/gtest.h>

#include <memory>

#include "Utils/Model/VParam/Formatters/FixedLocaleSource.h"
#include "Utils/Model/VParam/Formatters/LocaleInfo.h"
#include "Utils/Model/VParam/Formatters/PosixLocaleSource.h"

namespace {

class LocaleInfoTest : public ::testing::Test {
protected:
    std::shared_ptr<FixedLocaleSource> m_locale = std::make_shared<FixedLocaleSource>();
    ScopedLocaleSource m_scoped{m_locale};
};

TEST_F(LocaleInfoTest, AnswersFromTheInjectedLocale) {
    m_locale->set(LocaleItem::DateSeparator, u".").set(LocaleItem::TimeSeparator, u"h");
    EXPECT_EQ(LocaleInfo::getDateDelimiter(), u".");
    EXPECT_EQ(LocaleInfo::getTimeDelimiter(), u"h");
    EXPECT_EQ(LocaleInfo::getDateAndTimeDelimiters(), u".h");
    EXPECT_EQ(LocaleInfo::getAMString(), u"AM");
    EXPECT_EQ(LocaleInfo::getCountryName(), u"United Kingdom");
    EXPECT_EQ(LocaleInfo::getLanguageCode(), u"en");
    EXPECT_EQ(LocaleInfo::getOsDefaultCountryCode(), 44);
    EXPECT_EQ(LocaleInfo::getOsDefaultLanguageId(), 0x0809);
    EXPECT_TRUE(LocaleInfo::is24HourClockInUse());
    EXPECT_FALSE(LocaleInfo::isAMPMPrefix());
}

TEST_F(LocaleInfoTest, MapsTheSystemDateOrderToTheDateFormatEnumeration) {
    const struct {
        const char16_t* osOrder;
        LocaleSettings::DateFormat expected;
    } cases[] = {{u"0", LocaleSettings::MonthDayYear},
                 {u"1", LocaleSettings::DayMonthYear},
                 {u"2", LocaleSettings::YearMonthDay},
                 {u"7", LocaleSettings::DayMonthYear}};
    for (const auto& testCase : cases) {
        m_locale->set(LocaleItem::DateOrder, testCase.osOrder);
        EXPECT_EQ(LocaleInfo::getDateFormatEnum(), testCase.expected) << InternationalString(testCase.osOrder);
    }
}

TEST_F(LocaleInfoTest, AnUnreadableSettingGivesTheEmptyTextAndZero) {
    m_locale->remove(LocaleItem::DecimalSeparator).remove(LocaleItem::CountryCode).remove(LocaleItem::ClockFormat);
    EXPECT_EQ(LocaleInfo::getDecimalPoint(), u"");
    EXPECT_EQ(LocaleInfo::getOsDefaultCountryCode(), 0);
    EXPECT_EQ(LocaleInfo::getClockSettingEnum(), 0);
    EXPECT_FALSE(LocaleInfo::is24HourClockInUse());
}

TEST(PosixLocaleSourceTest, ReadsSeparatorsAndOrdersOffTheCLocaleFormats) {
    const PosixLocaleSource locale("C");
    EXPECT_EQ(locale.getSetting(LocaleItem::DateSeparator), InternationalString(u"/"));
    EXPECT_EQ(locale.getSetting(LocaleItem::TimeSeparator), InternationalString(u":"));
    EXPECT_EQ(locale.getSetting(LocaleItem::DecimalSeparator), InternationalString(u"."));
    EXPECT_EQ(locale.getSetting(LocaleItem::DateOrder), InternationalString(u"0"));
    EXPECT_EQ(locale.getSetting(LocaleItem::ClockFormat), InternationalString(u"1"));
    EXPECT_EQ(locale.getSetting(LocaleItem::AMDesignator), InternationalString(u"AM"));
    EXPECT_EQ(locale.getSystemDefaultLangId(), 0x0409);
}

TEST(PosixLocaleSourceTest, AnUnknownLocaleFallsBackToC) {
    const PosixLocaleSource locale("xx_NOWHERE.UTF-8");
    EXPECT_EQ(locale.getSetting(LocaleItem::TimeSeparator), InternationalString(u":"));
}

}  // namespace
