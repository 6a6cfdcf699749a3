#include <gtest/gtest.h>

#include "Utils/Model/LogFiles/tests/LogTestSupport.h"
#include "Utils/Model/LogFiles/LogFileNames.h"
#include "Utils/Model/Base/WallClock.h"

using LogFileNames::YearMonth;

TEST(LogFileNamesTest, MonthlyNamesAndMonthArithmetic) {
    EXPECT_EQ(LogFileNames::monthlyFileName(u"/logs", u"ORVLog", {2024, 3}), u"/logs/ORVLog-2024-3.txt");
    EXPECT_EQ(LogFileNames::monthlyFileName(u"/logs/", u"ORVLog", {2024, 11}), u"/logs/ORVLog-2024-11.txt");
    EXPECT_EQ(LogFileNames::monthlyFileName(u"", u"ORVLog", {2024, 3}), u"");
    EXPECT_EQ(LogFileNames::withExtension(u"/a.b/ORVLog-2024-3.txt", u"zip"), u"/a.b/ORVLog-2024-3.zip");
    EXPECT_EQ(LogFileNames::readableCopyName(u"/logs", u"ORVLog"), u"/logs/ORVLog.bak");
    EXPECT_EQ(LogFileNames::nextMonth({2024, 12}), (YearMonth{2025, 1}));
    EXPECT_EQ(LogFileNames::nextMonth({2024, 3}), (YearMonth{2024, 4}));
    EXPECT_EQ(LogFileNames::archiveCutoff({2024, 3}), (YearMonth{2022, 3}));

    ScopedWallClock clock(utcSeconds(2024, 12, 31, 23, 59, 59));
    EXPECT_EQ(LogFileNames::currentMonth(), (YearMonth{2024, 12}));
}

TEST(LogFileNamesTest, ArchiveMonthsReadBackFromNames) {
    const struct {
        const char16_t* name;
        std::optional<YearMonth> month;
    } cases[] = {
        {u"ORVLog-2022-3.zip", YearMonth{2022, 3}},   {u"ORVLog-2022-12.zip", YearMonth{2022, 12}},
        {u"ORVLog-2022-3_2.zip", YearMonth{2022, 3}}, {u"ORVLog-2022-11-1.zip", YearMonth{2022, 11}},
        {u"ORVLog-20x2-3.zip", std::nullopt},          {u"ORVLog-2022-.zip", std::nullopt},
        {u"ORVLog-2022-13.zip", std::nullopt},         {u"nodash.zip", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LogFileNames::archiveMonth(c.name), c.month) << InternationalString(c.name);
    }
}
