#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/Base/FixedLocaleSource.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/VParam/Formatters/tests/FormatterExceptions.h"
#include "Utils/Model/Base/CivilCalendar.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"
#include "Utils/Model/VParam/Time/DurationParam.h"
#include "Utils/Model/VParam/Time/TimeOfDayParam.h"
#include "Utils/Model/VParam/Time/TimeParam.h"
#include "Utils/Model/VParam/Time/tests/ParamListeners.h"

namespace {

class DurationTest : public ::testing::Test {
protected:
    static DurationParamInfo durationInfo(std::uint32_t mask, std::int32_t minimum = -86400 * 100,
                                          std::uint16_t step = 1) {
        return DurationParamInfo(40, 0, 0, 0, nullptr, false, false, minimum, 86400 * 100, mask, step);
    }
    static TimeOfDayParamInfo timeOfDayInfo(std::uint32_t mask) {
        return TimeOfDayParamInfo(41, 0, 0, 0, nullptr, mask, 1, 0, 86399, false, false);
    }
    static std::int32_t read(const DurationParamInfo& info, const char16_t* text) {
        DurationParam param(info, 0);
        param.fromString(text);
        return param.getValue();
    }
    static std::int32_t read(const TimeOfDayParamInfo& info, const char16_t* text) {
        TimeOfDayParam param(info, 0);
        param.fromString(text);
        return param.getValue();
    }

    std::shared_ptr<FixedLocaleSource> m_locale = std::make_shared<FixedLocaleSource>();
    ScopedLocaleSource m_scoped{m_locale};
    ScopedStringTable m_texts{makeEnglishCoreStringTable()};
};

TEST_F(DurationTest, ReadsTypedDurations) {
    const DurationParamInfo all = durationInfo(7);
    const struct {
        const char16_t* text;
        std::int32_t expected;
    } cases[] = {{u"1:2:3", 3723}, {u"5", 5}, {u"130", 130}, {u"1230:00", 45000}, {u"", 0}, {u"-1:30:00", -5400},
                 {u"1:02:05", 3725}, {u"2 : 3", 123}};
    for (const auto& testCase : cases) {
        EXPECT_EQ(read(all, testCase.text), testCase.expected) << InternationalString(testCase.text);
    }
    const DurationParamInfo hoursMinutes = durationInfo(3);
    EXPECT_EQ(read(hoursMinutes, u"7"), 420);
    EXPECT_EQ(read(hoursMinutes, u"2:30"), 9000);
    EXPECT_EQ(read(hoursMinutes, u"-1:30"), -5400);
}

TEST_F(DurationTest, RefusesTextsThatAreNoDuration) {
    const DurationParamInfo info = durationInfo(7);
    DurationParam param(info, 10);
    EXPECT_THROW(param.fromString(u"1:2:3:4"), ExpectedFormatException);
    EXPECT_THROW(param.fromString(u"1h30"), ExpectedFormatException);
    // Leading runs of digits are cut into two-digit fields.
    EXPECT_THROW(param.fromString(u"999999999999999999999:00:00"), ExpectedFormatException);
    // The last field takes any number; its hours are range-checked instead of overflowing.
    EXPECT_THROW(param.fromString(u"0:0:999999999999999999999"), ExpectedIntegerRangeException);
    EXPECT_THROW(param.fromString(InternationalString(100000, u'9').c_str()), ExpectedIntegerRangeException);
    EXPECT_THROW(param.fromString(u"0:0:8640001"), DurationException);
    EXPECT_EQ(param.getValue(), 10);
    EXPECT_TRUE(param.fromString(u"0:60:00"));  // fields are added up before they are split again
    EXPECT_EQ(param.getValue(), 3600);
}

TEST_F(DurationTest, WritesDurationsWithTheMaskAndTheDaysText) {
    const DurationParamInfo all = durationInfo(7);
    const DurationParamInfo minutesSeconds = durationInfo(6);
    EXPECT_EQ(DurationParam(all, 3725).toString(), u"1:02:05");
    EXPECT_EQ(DurationParam(all, 90000).toString(), u"1 day(s) 1:00:00");
    EXPECT_EQ(DurationParam(minutesSeconds, 3725).toString(), u"62:05");
    EXPECT_EQ(DurationParam(all, -61).toString(), u"-0:01:01");
    DurationParam empty(all, 0);
    empty.clear();
    EXPECT_EQ(empty.toString(), u"");
}

TEST_F(DurationTest, RoundsToTheStep) {
    const DurationParamInfo stepped = durationInfo(7, -86400, 30);
    const DurationParamInfo zeroStep = durationInfo(7, 0, 0);
    DurationParam param(stepped, 0);
    param = 44;
    EXPECT_EQ(param.getValue(), 30);
    param = -45;
    EXPECT_EQ(param.getValue(), -60);
    param.fromString(u"0:0:45");
    EXPECT_EQ(param.getValue(), 60);
    DurationParam unstepped(zeroStep, 0);
    unstepped = 7;
    EXPECT_EQ(unstepped.getValue(), 7);
}

TEST_F(DurationTest, SetTimeChecksEachField) {
    const DurationParamInfo info = durationInfo(7);
    DurationParam param(info, 0);
    try {
        param.setTime(0, 60, 0);
        FAIL() << "no exception";
    } catch (const IntegerRangeException& error) {
        EXPECT_EQ(error.getMessageAsString(), u"Minute: [40]:  (60) is not within range [0, 59]");
        EXPECT_EQ(error.getThrowPointAsString(), u"");
    }
    EXPECT_THROW(param.setTime(2401, 0, 0), IntegerRangeException);
    EXPECT_TRUE(param.setTime(-1, 30, 0));
    EXPECT_EQ(param.getValue(), -5400);
    EXPECT_EQ(param.getHour(), -1);
    EXPECT_EQ(param.getMinute(), 30);
    EXPECT_EQ(param.getSecond(), 0);

    DurationParam full(DurationParam::getUnassociatedDurationParamInfo(), 0);
    EXPECT_THROW(full.setTime(596523, 59, 59), IntegerRangeException);
    EXPECT_TRUE(full.setTime(596523, 14, 7));
    EXPECT_EQ(full.getValue(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(DurationTest, DurationRangeMessagesWriteDurations) {
    const DurationParamInfo info = durationInfo(3, 0);
    DurationParam param(info, 0);
    try {
        param = -60;
        FAIL() << "no exception";
    } catch (const DurationException& error) {
        EXPECT_EQ(error.getMessageAsString(), u"[40]: Value (-0:01) is not within range [0:00, 100 day(s) 0:00]");
        EXPECT_EQ(error.getThrowPointAsString(), u"DurationParam: 120");
    }
}

TEST_F(DurationTest, ReadsTimesOfDayWithMarkers) {
    m_locale->set(LocaleItem::ClockFormat, u"0");
    const TimeOfDayParamInfo hoursMinutes = timeOfDayInfo(3);
    EXPECT_EQ(read(hoursMinutes, u"12:15 AM"), 900);
    EXPECT_EQ(read(hoursMinutes, u"1:15 pm"), 47700);
    EXPECT_EQ(read(hoursMinutes, u"25:00"), 3600);
    EXPECT_EQ(read(hoursMinutes, u"11:00 p"), 82800);
    const TimeOfDayParamInfo all = timeOfDayInfo(7);
    EXPECT_EQ(read(all, u"12:15 AM"), 735);
    EXPECT_EQ(read(all, u"1h30"), 90);
    EXPECT_EQ(TimeOfDayParam(hoursMinutes, 47700).toString(), u"1:15 PM");
    EXPECT_EQ(TimeOfDayParam(all, 47705).toString(), u"1:15:05 PM");

    m_locale->set(LocaleItem::ClockFormat, u"1");
    EXPECT_EQ(TimeOfDayParam(hoursMinutes, 47700).toString(), u"13:15");
    EXPECT_EQ(TimeOfDayParam::timeOfDayStringFromSeconds(3725), u"01:02:05");
}

TEST_F(DurationTest, TimeOfDayInfoAndSetters) {
    const TimeOfDayParamInfo clipped(41, 0, 0, 0, nullptr, 7, 1, -5, 100000, false, false);
    EXPECT_EQ(clipped.getMin(), 0);
    EXPECT_EQ(clipped.getMax(), 86399);

    TimeOfDayParam param(TimeOfDayParam::getUnassociatedTimeOfDayParamInfo(), 0);
    EXPECT_TRUE(param.setTime(TimeType(86400 * 3 + 61)));
    EXPECT_EQ(param.getValue(), 61);
    EXPECT_TRUE(param.setTime(TimeType(-60)));
    EXPECT_EQ(param.getValue(), 86340);
    EXPECT_TRUE(param.setTime(25, 0, 0));
    EXPECT_EQ(param.getValue(), 3600);
    EXPECT_TRUE(param.setTime(TimeType()));
    EXPECT_TRUE(param.isEmpty());
    EXPECT_EQ(TimeOfDayParam(TimeOfDayParam::getUnassociatedTimeOfDayParamInfo(), -1, 0, 0).getValue(), 82800);
}

TEST_F(DurationTest, InfosDescribeThemselves) {
    const DurationParamInfo info = durationInfo(7, 0);
    EXPECT_EQ(info.serializeToXML(-1), u"VParamInfo::Integer::BaseDuration::Duration");
    EXPECT_EQ(info.getFormatString(), u"%#H:%M:%S");
    EXPECT_EQ(durationInfo(6).getFormatString(), u"%M:%S");
    const TimeOfDayParamInfo timeOfDay = timeOfDayInfo(7);
    EXPECT_EQ(timeOfDay.serializeToXML(-1), u"VParamInfo::Integer::BaseDuration::TimeOfDay");
    EXPECT_EQ(timeOfDay.getFormatString(), u"%X");
    m_locale->set(LocaleItem::ClockFormat, u"0");
    EXPECT_EQ(timeOfDayInfo(3).getFormatString(), u"%#I:%M %p");
    std::uint32_t minus = u'-';
    EXPECT_FALSE(info.createValidator()->isInputCharAcceptable(minus, 0, u"", 0));
    const DurationParamInfo negative = durationInfo(7);
    EXPECT_TRUE(negative.createValidator()->isInputCharAcceptable(minus, 0, u"", 0));
    EXPECT_EQ(static_cast<const DurationParam&>(*info.createParam()).getValue(), 0);
}

TEST_F(DurationTest, TimeParamsMoveByDurationsAndMeasureDifferences) {
    const DateOnlyParam date(DateOnlyParam::getUnassociatedDateOnlyParamInfo(), 2, 1, 2024);
    const TimeOfDayParam timeOfDay(TimeOfDayParam::getUnassociatedTimeOfDayParamInfo(), 3600);
    TimeParam time(TimeParam::getUnassociatedTimeParamInfo(), date, timeOfDay);
    const std::int64_t start = CivilCalendar::daysFromCivil(2024, 1, 2) * 86400 + 3600;
    EXPECT_EQ(time.getTime().getSeconds(), start);

    CountingListener listener;
    time.addVParamListener(listener);
    time += DurationParam(DurationParam::getUnassociatedDurationParamInfo(), 90);
    time -= DurationParam(DurationParam::getUnassociatedDurationParamInfo(), 30);
    EXPECT_EQ(time.getTime().getSeconds(), start + 60);
    EXPECT_EQ(listener.calls, 2);
    time.removeVParamListener(listener);

    const TimeParam epoch(TimeParam::getUnassociatedTimeParamInfo(), 1);
    EXPECT_EQ(time.getDifference(TimeParam(TimeParam::getUnassociatedTimeParamInfo(), start))->getValue(), 60);
    EXPECT_EQ(time.getDifference(TimeParam(TimeParam::getUnassociatedTimeParamInfo(), -start * 100))->getValue(),
              std::numeric_limits<std::int32_t>::max());
}

}  // namespace
