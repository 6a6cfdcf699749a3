#include <gtest/gtest.h>

#include "Utils/Model/LogFiles/tests/LogTestSupport.h"
#include "Utils/Model/LogFiles/ArchivedFileAppender.h"
#include "Utils/Model/LogFiles/ConsoleAppenders.h"
#include "Utils/Model/LogFiles/LogFileSetup.h"
#include "Utils/Model/LogFiles/SimpleLayout.h"
#include "Utils/Model/CoreUtils/VLogManager.h"
#include "Utils/Model/CoreUtils/VLoggerEvent.h"
#include "Utils/Model/Base/WallClock.h"
#include "testsupport/TempDir.h"

TEST(LogFileSetupTest, StartsFileLoggingWithPreferencesFromTheHomeFolderFirst) {
    ScopedWallClock clock(utcSeconds(2024, 3, 15));
    orv::test::TempDir data;
    orv::test::TempDir home;
    orv::test::writeFileBytes(home / "Logging.xml",
                              "<LoggingPreferences><VLogger LoggerName=\"SetupA.Home\" Level=\"Info\"/></LoggingPreferences>");
    orv::test::writeFileBytes(data / "Logging.xml",
                              "<LoggingPreferences><VLogger LoggerName=\"SetupA.Data\" Level=\"Info\"/></LoggingPreferences>");
    const auto dataText = InternationalString::fromUtf8(data.path().string());
    const auto appender = LogFileSetup::startFileLogging(dataText, InternationalString::fromUtf8(home.path().string()),
                                                         u"ORV");
    ASSERT_TRUE(appender);
    EXPECT_EQ(LogFileSetup::startFileLogging(u"/elsewhere", u"", u"X"), appender);
    EXPECT_TRUE(VLogger::getLogger(u"SetupA.Home")->isLevelSet());
    EXPECT_FALSE(VLogger::getLogger(u"SetupA.Data")->isLevelSet());

    VLogger::getLogger(u"SetupA.Home")->logImmutable(VLogger::Info, u"F", 1, u"through the root");
    EXPECT_NE(orv::test::readFileBytes(data / "ORVLog-2024-3.txt").find("through the root"), std::string::npos);

    LogFileSetup::stopFileLogging();
    EXPECT_TRUE(appender->isClosed());
    EXPECT_EQ(LogFileSetup::getAppender(), nullptr);
}

TEST(ConsoleAppendersTest, StandardOutputGetsTheLineAndNoLayoutMeansNothing) {
    auto event = std::make_shared<VLoggerEvent>(VLogger::getLogger(u"Console"), VLogger::Warn, u"F", 3,
                                                InternationalString(u"to stdout é"));
    testing::internal::CaptureStdout();
    StdOutAppender(std::make_shared<SimpleLayout>()).append(event);
    StdOutAppender().append(event);
    TraceAppender(std::make_shared<SimpleLayout>()).append(event);
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.substr(19), " WARN: to stdout \xC3\xA9" + std::string(17, '\t') + "[F(3) Console]\n");
}
