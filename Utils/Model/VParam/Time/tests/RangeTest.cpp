#include <gtest/gtest.h>

#include <memory>

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/Base/FixedLocaleSource.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/VParam/FormatException.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"
#include "Utils/Model/VParam/Time/DateRange.h"
#include "Utils/Model/VParam/Time/DateRangeParam.h"
#include "Utils/Model/VParam/Time/TimeParam.h"
#include "Utils/Model/VParam/Time/TimeRange.h"
#include "Utils/Model/Base/VersionType.h"
#include "Utils/Model/VParam/Time/tests/ParamListeners.h"

namespace {

// Plain ranges over times; 0 is the empty time, so the values used start at 1.
using Range = RangeType<TimeType>;
TimeType at(std::int64_t seconds) { return TimeType(seconds); }
const TimeType open;

TEST(RangeType, ContainsValuesWithBothEndsIncluded) {
    const Range upTo10(open, at(10));
    EXPECT_TRUE(upTo10.contains(at(3)));
    EXPECT_TRUE(upTo10.contains(at(10)));
    EXPECT_FALSE(upTo10.contains(at(11)));
    EXPECT_TRUE(Range().isEmpty());
    EXPECT_FALSE(Range().contains(at(3)));
    EXPECT_FALSE(Range().isAll());
}

TEST(RangeType, ContainsRanges) {
    const Range twoToEight(at(2), at(8));
    EXPECT_TRUE(twoToEight.contains(Range(at(3), at(8))));
    EXPECT_FALSE(twoToEight.contains(Range(at(3), open)));
    EXPECT_FALSE(twoToEight.contains(Range(at(1), at(4))));
    EXPECT_FALSE(Range().contains(Range(at(3), at(4))));
}

TEST(RangeType, Intersections) {
    struct Case {
        const char* name;
        Range a;
        Range b;
        bool expected;
    };
    const Case cases[] = {
        {"1-5 and 5-9", Range(at(1), at(5)), Range(at(5), at(9)), true},
        {"1-4 and 5-9", Range(at(1), at(4)), Range(at(5), at(9)), false},
        {"from 5 and until 4", Range(at(5), open), Range(open, at(4)), false},
        {"from 5 and until 5", Range(at(5), open), Range(open, at(5)), true},
        {"empty and empty", Range(), Range(), true},
        {"empty and 1-4", Range(), Range(at(1), at(4)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.intersects(c.b), c.expected);
        EXPECT_EQ(c.b.intersects(c.a), c.expected);
    }
}

TEST(RangeType, OrdersByStartThenEnd) {
    EXPECT_LT(Range(at(1), at(9)), Range(at(2), at(3)));
    EXPECT_LT(Range(at(1), at(3)), Range(at(1), at(4)));
    EXPECT_GE(Range(at(1), at(4)), Range(at(1), at(3)));
    EXPECT_NE(Range(at(1), at(4)), Range(at(1), at(3)));
    EXPECT_EQ(Range(at(1), at(4)), Range(at(1), at(4)));

    // Version ranges of class schemas use the same template.
    const RangeType<VersionType> versions(VersionType(1, 0, 0), VersionType(2, 0, 0));
    EXPECT_TRUE(versions.contains(VersionType(1, 5, 0)));
    EXPECT_FALSE(versions.contains(VersionType(2, 0, 1)));
}

TEST(TimeRange, EmptyAndAllAreDifferentOpenRanges) {
    TimeRange all;
    EXPECT_TRUE(all.isEmpty());
    all.setAll();
    EXPECT_TRUE(all.isAll());
    EXPECT_FALSE(all.isEmpty());
    EXPECT_TRUE(all.intersects(TimeRange(at(5), at(9))));
    EXPECT_TRUE(TimeRange(at(5), at(9)).intersects(all));
    EXPECT_TRUE(all.intersects(TimeRange()));
    EXPECT_TRUE(all.contains(TimeRange(at(5), at(9))));
    EXPECT_TRUE(all.contains(at(7)));
    EXPECT_TRUE(TimeRange(open, open).isAll());
    EXPECT_NE(all, TimeRange());
    all.clear();
    EXPECT_EQ(all, TimeRange());
}

TEST(TimeRange, FromDaysLengthAndText) {
    const ScopedLocaleSource locale(std::make_shared<FixedLocaleSource>());
    const TimeRange days(DateRange(DateOnlyType(1, 3, 2024), DateOnlyType(2, 3, 2024)));
    EXPECT_EQ(days.getLength(), 2 * 86400 - 1);
    EXPECT_EQ(days.toString(), u"01/03/2024 00:00:00 - 02/03/2024 23:59:59");
    EXPECT_TRUE(TimeRange(DateRange()).isAll());
    TimeRange fromOnly(at(86400), open);
    EXPECT_EQ(fromOnly.toString(), u"02/01/1970 00:00:00 - ");
    EXPECT_EQ(TimeRange().toString(), u"");
}

TEST(DateRange, AssignmentCompletesARangeOfOneDay) {
    DateRange range;
    range = DateRange(DateOnlyType(12, 3, 2024), DateOnlyType());
    EXPECT_EQ(range.getEnd(), DateOnlyType(12, 3, 2024));
    range = DateRange(DateOnlyType(), DateOnlyType(14, 3, 2024));
    EXPECT_EQ(range.getStart(), DateOnlyType(14, 3, 2024));
    const DateRange kept(DateOnlyType(12, 3, 2024), DateOnlyType());  // constructors keep what they get
    EXPECT_TRUE(kept.getEnd().isEmpty());
    range = DateRange();
    EXPECT_TRUE(range.isEmpty());
}

class DateRangeParamTest : public ::testing::Test {
protected:
    void SetUp() override { m_param.addVParamListener(m_listener); }
    void TearDown() override { m_param.removeVParamListener(m_listener); }

    ScopedLocaleSource m_locale{std::make_shared<FixedLocaleSource>()};
    DateRangeParamInfo m_info{800, 0, 0, u"Holiday", false, false, false, true};
    DateRangeParam m_param{m_info};
    CountingListener m_listener;
};

TEST_F(DateRangeParamTest, OneDayIsCompletedAndEndsAreReplacedAsGiven) {
    m_param = DateRange(DateOnlyType(12, 3, 2024), DateOnlyType());
    EXPECT_EQ(m_param.getEnd(), DateOnlyType(12, 3, 2024));
    EXPECT_EQ(m_listener.calls, 1);
    EXPECT_FALSE(m_param.setValue(DateRange(DateOnlyType(12, 3, 2024), DateOnlyType()), true));
    EXPECT_EQ(m_listener.calls, 1);
    EXPECT_TRUE(m_param.setEndDate(DateOnlyType()));
    EXPECT_TRUE(m_param.getEnd().isEmpty());
    EXPECT_FALSE(m_param.setEndDate(DateOnlyType()));
    EXPECT_EQ(m_listener.calls, 2);
    EXPECT_TRUE(m_param.setDateRange(DateOnlyType(1, 3, 2024), DateOnlyType(5, 3, 2024)));
    EXPECT_EQ(m_param.getItem(1), DateOnlyType(5, 3, 2024));
    EXPECT_FALSE(m_param.resetToInitialValue());
    const auto copy = m_param.clone();
    EXPECT_TRUE(*copy == m_param);
}

TEST_F(DateRangeParamTest, TextFormReadsBack) {
    EXPECT_EQ(m_param.toString(), u"");
    EXPECT_TRUE(m_param.fromString(u"01/03/2024 - 05/03/2024"));
    EXPECT_EQ(m_param.getStart(), DateOnlyType(1, 3, 2024));
    EXPECT_EQ(m_param.getEnd(), DateOnlyType(5, 3, 2024));
    EXPECT_EQ(m_param.toString(), u"01/03/2024 - 05/03/2024");
    EXPECT_EQ(m_param.getMaxFieldLength(), 163);

    EXPECT_THROW(m_param.fromString(u"01/03/2024 - someday"), FormatException);
    EXPECT_EQ(m_param.getEnd(), DateOnlyType(5, 3, 2024));  // unchanged

    {
        ScopedLogCapture asserts(getAssertionLogger());
        EXPECT_TRUE(m_param.fromString(u"01/03/2024-05/03/2024"));
        EXPECT_EQ(asserts.getMessages().size(), 1U);
    }
    EXPECT_TRUE(m_param.isEmpty());
    EXPECT_TRUE(m_param.fromString(u"01/03/2024 - 05/03/2024"));
    EXPECT_TRUE(m_param.fromString(u""));
    EXPECT_TRUE(m_param.isEmpty());
    EXPECT_FALSE(m_param.fromString(nullptr));

    const DateRangeParamInfo dayMonth(801, 0, 0, u"Holiday", false, false, false, false);
    const DateRangeParam noYear(dayMonth, DateRange(DateOnlyType(5, 3, 2024), DateOnlyType(6, 3, 2024)));
    EXPECT_EQ(noYear.toString(), u"05/Mar - 06/Mar");
}

TEST_F(DateRangeParamTest, DescriptionLimitsAndDump) {
    EXPECT_EQ(m_info.getMinimum(), DateOnlyType(1, 1, 2000));
    EXPECT_TRUE(m_info.showYear());
    EXPECT_EQ(m_info.serializeToXML(-1), u"VParamInfo::DateRange");
    EXPECT_EQ(m_info.serializeToXML(0), u"");
    const auto made = m_info.createParam();
    EXPECT_NE(dynamic_cast<const DateRangeParam*>(made.get()), nullptr);
    EXPECT_TRUE(made->isEmpty());
    EXPECT_NE(dynamic_cast<const DateRangeParamInfo*>(m_info.clone().get()), nullptr);
}

}  // namespace

namespace {

TEST(TObjParam, ComparesWithPlainValues) {
    const DateOnlyParamInfo info(802, 0, 0, u"Service", false, false, true, false);
    const DateOnlyParam date(info, DateOnlyType(5, 3, 2024));
    EXPECT_TRUE(date < DateOnlyType(6, 3, 2024));
    EXPECT_FALSE(date < DateOnlyType(5, 3, 2024));
    EXPECT_TRUE(date > DateOnlyType(4, 3, 2024));
    EXPECT_FALSE(date > DateOnlyType(5, 3, 2024));
}

}  // namespace
