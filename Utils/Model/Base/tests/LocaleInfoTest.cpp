#include <gtest/gtest.h>

#include <memory>

#include "Utils/Model/Base/FixedLocaleSource.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/Base/PosixLocaleSource.h"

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

TEST(PosixLocaleSourceTest, ReadsSeparatorsOrderAndClockOffOtherLocalesFormats) {
    const struct {
        const char* name;
        const char* dateFormat;
        const char* timeFormat;
        const char* amPmFormat;
        const char16_t* dateSeparator;
        const char16_t* timeSeparator;
        const char16_t* dateOrder;
        const char16_t* clock;
        const char16_t* markerPosition;
    } cases[] = {
        {"en_US", "%m/%d/%Y", "%r", "%I:%M:%S %p", u"/", u":", u"0", u"0", u"0"},
        {"en_GB", "%d/%m/%y", "%T", "%l:%M:%S %P %Z", u"/", u":", u"1", u"1", u"0"},
        {"de_DE", "%d.%m.%Y", "%T", "", u".", u":", u"1", u"1", u"0"},
        {"sv_SE", "%Y-%m-%d", "%H.%M.%S", "", u"-", u".", u"2", u"1", u"0"},
        {"ko_KR", "%Y%m%d", "%H:%M:%S", "%p %I:%M:%S", u"/", u":", u"2", u"1", u"1"},
        {"fr_CA", "%F", "%Hh%M", "", u"-", u"h", u"2", u"1", u"0"},
    };
    for (const auto& testCase : cases) {
        const auto items = PosixLocaleSource::itemsFromFormats(testCase.dateFormat, testCase.timeFormat, testCase.amPmFormat);
        EXPECT_EQ(items.at(LocaleItem::DateSeparator), testCase.dateSeparator) << testCase.name;
        EXPECT_EQ(items.at(LocaleItem::TimeSeparator), testCase.timeSeparator) << testCase.name;
        EXPECT_EQ(items.at(LocaleItem::DateOrder), testCase.dateOrder) << testCase.name;
        EXPECT_EQ(items.at(LocaleItem::ClockFormat), testCase.clock) << testCase.name;
        EXPECT_EQ(items.at(LocaleItem::TimeMarkerPosition), testCase.markerPosition) << testCase.name;
    }
}

TEST(PosixLocaleSourceTest, AnUnknownLocaleFallsBackToC) {
    const PosixLocaleSource locale("xx_NOWHERE.UTF-8");
    EXPECT_EQ(locale.getSetting(LocaleItem::TimeSeparator), InternationalString(u":"));
}

}  // namespace
