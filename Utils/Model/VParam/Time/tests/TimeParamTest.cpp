#include <gtest/gtest.h>

#include <memory>

#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/Base/FixedLocaleSource.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/Base/WallClock.h"
#include "Utils/Model/VParam/Formatters/tests/FormatterExceptions.h"
#include "Utils/Model/Base/CivilCalendar.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"
#include "Utils/Model/VParam/Time/TimeParam.h"
#include "Utils/Model/VParam/Time/tests/ParamListeners.h"

namespace {

std::int64_t wall(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return CivilCalendar::daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

class TimeParamTest : public ::testing::Test {
protected:
    void TearDown() override { m_param.removeVParamListener(m_listener); }

    ScopedLocaleSource m_locale{std::make_shared<FixedLocaleSource>()};
    TimeParam m_param{TimeParam::getUnassociatedTimeParamInfo(), wall(2023, 12, 25, 14, 5, 9)};
    CountingListener m_listener;
    bool m_registered = [this] {
        m_param.addVParamListener(m_listener);
        return true;
    }();
};

TEST_F(TimeParamTest, TextIsTheNumericFormAndReadsBack) {
    EXPECT_EQ(m_param.toString(), u"25/12/2023 14:05:09");
    EXPECT_EQ(m_param.getMaxFieldLength(), 64);
    TimeType shifted(wall(2023, 7, 1, 9), 60);
    shifted.setMilliSeconds(500);
    m_param.setTime(shifted);
    EXPECT_EQ(m_param.toString(), u"01/07/2023 10:00:00");
    EXPECT_TRUE(m_param.fromString(m_param.toString().c_str()));
    EXPECT_EQ(m_param.getTime().getSeconds(), wall(2023, 7, 1, 10));
    EXPECT_EQ(m_param.getTime().getDaylightSavingOffsetInMinutes(), 0);
    EXPECT_EQ(m_param.getTime().getMilliSeconds(), 0);
    EXPECT_EQ(TimeParam::stringFromTimeType(TimeType()), u"");
    EXPECT_EQ(TimeParam::stringFromTimeType(TimeType(-3600, 60)), u"");
}

TEST_F(TimeParamTest, FromStringAlwaysNotifiesAndErrorsKeepTheValue) {
    EXPECT_TRUE(m_param.fromString(u"25/12/2023 14:05:09"));
    EXPECT_EQ(m_listener.calls, 1);
    EXPECT_THROW(m_param.fromString(u"31/02/2023 10:00:00"), ExpectedFormatException);
    EXPECT_THROW(m_param.fromString(u""), ExpectedEmptyRangeException);
    EXPECT_EQ(m_param.getTime().getSeconds(), wall(2023, 12, 25, 14, 5, 9));
    EXPECT_EQ(m_listener.calls, 1);
}

TEST_F(TimeParamTest, SetTimeComparesSecondsAndMilliseconds) {
    EXPECT_FALSE(m_param.setTime(TimeType(wall(2023, 12, 25, 14, 5, 9), 60)));
    TimeType later(wall(2023, 12, 25, 14, 5, 9));
    later.setMilliSeconds(1);
    EXPECT_TRUE(m_param.setTime(later));
    EXPECT_EQ(m_listener.calls, 1);
    EXPECT_TRUE(m_param.clear());
    EXPECT_FALSE(m_param.clear());
    EXPECT_EQ(m_param.getTime().getMilliSeconds(), 1);
    // An empty parameter takes even an empty stamp as a change.
    EXPECT_TRUE(m_param.setTime(TimeType()));
    EXPECT_EQ(m_listener.calls, 3);
}

TEST_F(TimeParamTest, CalendarSettersAndArithmeticNotifyOnChange) {
    EXPECT_FALSE(m_param.setDateAndTime(2023, 2, 30, 0, 0, 0));
    EXPECT_TRUE(m_param.setDate(DateOnlyType(1, 1, 2024)));
    EXPECT_TRUE(m_param.setTimeOnly(3600));
    EXPECT_EQ(m_param.getTime().getSeconds(), wall(2024, 1, 1, 1));
    m_param += 60;
    m_param -= 30;
    EXPECT_EQ(static_cast<long long>(m_param), wall(2024, 1, 1, 1, 0, 30));
    EXPECT_EQ(m_listener.calls, 4);
    EXPECT_EQ(m_param.getDifferenceInSeconds(TimeType(wall(2024, 1, 1))), 3630);
    EXPECT_EQ(m_param.getDifferenceInSeconds(TimeType(wall(1900, 1, 1))), wall(2024, 1, 1, 1, 0, 30) - wall(1900, 1, 1));

    m_param.clear();
    m_param += 60;
    EXPECT_TRUE(m_param.isEmpty());
}

TEST_F(TimeParamTest, CopiesOwnTheirStampAndCompareLikeStamps) {
    const auto copy = m_param.clone();
    EXPECT_TRUE(*copy == m_param);
    m_param += 1;
    EXPECT_FALSE(*copy == m_param);
    EXPECT_TRUE(*copy < m_param);
    EXPECT_TRUE(m_param > static_cast<const TimeParam&>(*copy));
    EXPECT_TRUE(m_param.resetToInitialValue());
    EXPECT_TRUE(m_param.isEmpty());
}

TEST_F(TimeParamTest, InfoDescribesItself) {
    const TimeParamInfo info(7, TimeType(1234), 0, 0, u"Clock", false, false);
    EXPECT_EQ(info.serializeToXML(-1), u"VParamInfo::TimeParam");
    EXPECT_NE(info.serializeToXML(0).find(u"\t<InitialValue>1234</InitialValue>\n"), InternationalString::npos);
    const auto param = info.createParam();
    EXPECT_EQ(static_cast<const TimeParam&>(*param).getTime().getSeconds(), 1234);
    EXPECT_TRUE(info.createValidator() != nullptr);
}

class DateOnlyParamTest : public ::testing::Test {
protected:
    std::shared_ptr<FixedLocaleSource> m_locale = std::make_shared<FixedLocaleSource>();
    ScopedLocaleSource m_scoped{m_locale};
    ScopedWallClock m_clock{wall(2024, 6, 15, 12)};
};

TEST_F(DateOnlyParamTest, RefusesDatesOutsideTheLimits) {
    DateOnlyParam param(DateOnlyParam::getUnassociatedDateOnlyParamInfo());
    EXPECT_THROW(param.setDate(20, 1, 2038), ExpectedDateRangeException);
    EXPECT_THROW(param.setDate(31, 12, 1999), ExpectedDateRangeException);
    EXPECT_TRUE(param.setDate(19, 1, 2038));
    EXPECT_THROW(param.setDate(DateOnlyType(30, 2, 2024), true), ExpectedDateRangeException);
    EXPECT_EQ(param.getDay(), 19);

    const DateOnlyParamInfo future(30, 0, 0, nullptr, false, false, true, true);
    DateOnlyParam limited(future);
    EXPECT_THROW(limited.setDate(14, 6, 2024), ExpectedDateRangeException);
    EXPECT_TRUE(limited.setToday());
    EXPECT_FALSE(limited.setToday());
    EXPECT_EQ(limited.getDate(), DateOnlyType(15, 6, 2024));
}

TEST_F(DateOnlyParamTest, InvalidDatesGiveAnEmptyParameter) {
    const DateOnlyParam param(DateOnlyParam::getUnassociatedDateOnlyParamInfo(), 31, 2, 2024);
    EXPECT_TRUE(param.isEmpty());
    EXPECT_EQ(param.getYear(), 0);
}

TEST_F(DateOnlyParamTest, TextsReadBackWithAndWithoutYear) {
    EXPECT_EQ(DateOnlyParam::getDateFormatStr(false), u"%d/%b");
    DateOnlyParam param(DateOnlyParam::getUnassociatedDateOnlyParamInfo(), 5, 3, 2030);
    EXPECT_EQ(param.toString(), u"05/03/2030");
    EXPECT_EQ(DateOnlyParam::stringFromDateOnlyType(param.getDate(), false), u"05/Mar");
    EXPECT_EQ(DateOnlyParam::dateOnlyTypeFromString(u"05/03/2030"), DateOnlyType(5, 3, 2030));
    EXPECT_EQ(DateOnlyParam::dateOnlyTypeFromString(u"05/Mar"), DateOnlyType(5, 3, 2024));
    EXPECT_EQ(DateOnlyParam::dateOnlyTypeFromString(u"5 march 31"), DateOnlyType(5, 3, 2031));
    EXPECT_EQ(DateOnlyParam::dateOnlyTypeFromString(u"2031 Dec 24"), DateOnlyType(24, 12, 2031));
    EXPECT_TRUE(DateOnlyParam::dateOnlyTypeFromString(u"").isEmpty());
    EXPECT_TRUE(DateOnlyParam::dateOnlyTypeFromString(nullptr).isEmpty());
    for (const char16_t* bad : {u"31/02/2024", u"5", u"5 Foo 2024", u"1/2/3/4", u"Mar", u"5 Mar Apr"}) {
        EXPECT_THROW(DateOnlyParam::dateOnlyTypeFromString(bad), ExpectedFormatException) << InternationalString(bad);
    }
    m_locale->set(LocaleItem::DateOrder, u"0");
    EXPECT_EQ(param.toString(), u"03/05/2030");
    EXPECT_EQ(DateOnlyParam::dateOnlyTypeFromString(u"03/05/2030"), DateOnlyType(5, 3, 2030));
    m_locale->set(LocaleItem::DateOrder, u"2").set(LocaleItem::DateSeparator, u"-");
    EXPECT_EQ(DateOnlyParam::dateOnlyTypeFromString(param.toString().c_str()), DateOnlyType(5, 3, 2030));

    EXPECT_TRUE(param.fromString(u""));
    EXPECT_TRUE(param.isEmpty());
    EXPECT_EQ(param.toString(), u"");
}

TEST_F(DateOnlyParamTest, InfoDescribesItself) {
    const DateOnlyParamInfo& info = DateOnlyParam::getUnassociatedDateOnlyParamInfo();
    EXPECT_EQ(info.getId(), 21);
    EXPECT_TRUE(info.displayYear());
    EXPECT_EQ(info.getMinimum(), DateOnlyType(1, 1, 2000));
    EXPECT_EQ(DateOnlyParamInfo::getMinimumDate(true), DateOnlyType(15, 6, 2024));
    EXPECT_NE(info.serializeToXML(0).find(u"\t<DisplayYear>1</DisplayYear>\n"), InternationalString::npos);
    EXPECT_TRUE(info.createParam()->isEmpty());
}

}  // namespace
