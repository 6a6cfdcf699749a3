#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "Utils/Model/Base/FixedLocaleSource.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/Formatters/tests/FormatterExceptions.h"
#include "Utils/Model/VParam/Time/DurationParam.h"

// What a duration shows, it must read back: durations over 24 hours are shown with a day
// count in front of the hours ("1 day(s) 1:01:01").

namespace {

class DurationDaysTextTest : public ::testing::Test {
protected:
    static DurationParamInfo info(std::uint32_t mask) {
        return DurationParamInfo(40, 0, 0, 0, nullptr, false, false, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max(), mask, 1);
    }
    // The value read; a refused text fails the test and reads as the value before, 17.
    static std::int32_t read(const DurationParamInfo& info, const InternationalString& text) {
        DurationParam param(info, 17);
        try {
            param.fromString(text.c_str());
        } catch (const BaseException& refusal) {
            ADD_FAILURE() << "refused: " << InternationalString(refusal.getMessage()).toUtf8();
        }
        return param.getValue();
    }

    ScopedLocaleSource m_locale{std::make_shared<FixedLocaleSource>()};
    std::shared_ptr<MapStringTable> m_table = makeEnglishCoreStringTable();
    ScopedStringTable m_texts{m_table};
};

TEST_F(DurationDaysTextTest, WhatIsShownReadsBackAsTheSameValue) {
    const struct {
        std::int32_t seconds;
        std::uint32_t mask;
    } cases[] = {
        {90061, 7},
        {86401, 7},
        {90000, 7},
        {-90061, 7},
        {86400 * 400 + 59, 7},
        {86400, 7},
        {3725, 7},
        {90060, 3},
        {-90060, 3},
        {86400 * 3 + 3600 * 5, 1},
        {std::numeric_limits<std::int32_t>::max(), 7},
        {std::numeric_limits<std::int32_t>::min(), 7},
    };
    for (const auto& c : cases) {
        const DurationParamInfo durationInfo = info(c.mask);
        const InternationalString shown = DurationParam(durationInfo, c.seconds).toString();
        SCOPED_TRACE(testing::Message()
                     << c.seconds << " s, mask " << c.mask << ", shown \"" << shown.toUtf8() << '"');
        EXPECT_EQ(read(durationInfo, shown), c.seconds);
    }
}

TEST_F(DurationDaysTextTest, TheDayTextOfTheLanguageInUseReadsInAnyCase) {
    const DurationParamInfo all = info(7);
    EXPECT_EQ(read(all, u"1 DAY(S) 1:01:01"), 90061);
    EXPECT_EQ(read(all, u"2day(s)0:00:05"), 2 * 86400 + 5);
    m_table->setString(817, u"Tag(e)");
    const InternationalString shown = DurationParam(all, 90061).toString();
    EXPECT_EQ(shown, u"1 Tag(e) 1:01:01");
    EXPECT_EQ(read(all, shown), 90061);
}

TEST_F(DurationDaysTextTest, TextsWithoutADayCountReadAsBefore) {
    const DurationParamInfo all = info(7);
    const struct {
        const char16_t* text;
        std::int32_t expected;
    } cases[] = {{u"1 30", 90}, {u"25:01:01", 90061}, {u"1:2:3", 3723}, {u"", 0}, {u"-1:30:00", -5400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << InternationalString(c.text).toUtf8() << '"');
        EXPECT_EQ(read(all, c.text), c.expected);
    }
}

TEST_F(DurationDaysTextTest, ADayCountDoesNotLetThroughWhatItFollows) {
    const DurationParamInfo all = info(7);
    DurationParam param(all, 17);
    EXPECT_THROW(param.fromString(u"1 day(s) 1:2:3:4"), ExpectedFormatException);
    EXPECT_THROW(param.fromString(u"1 day(s) 1h30"), ExpectedFormatException);
    EXPECT_THROW(param.fromString(u"1 days 1:00:00"), ExpectedFormatException);
    EXPECT_THROW(param.fromString(u"24856 day(s) 0:00:00"), ExpectedIntegerRangeException);
    EXPECT_EQ(param.getValue(), 17);
}

}  // namespace
