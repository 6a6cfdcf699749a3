#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <set>
#include <thread>

#include "Utils/Model/LogFiles/tests/LogTestSupport.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/LogFiles/ArchivedFileAppender.h"
#include "Utils/Model/LogFiles/LogArchiver.h"
#include "Utils/Model/LogFiles/RolloverTask.h"
#include "Utils/Model/LogFiles/SimpleLayout.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/CoreUtils/VLoggerEvent.h"
#include "Utils/Model/Base/WallClock.h"
#include "testsupport/TempDir.h"

namespace {

using orv::test::readFileBytes;
using orv::test::writeFileBytes;

// The entry names of a zip archive; empty when it cannot be opened.
std::set<std::string> entriesOf(const std::filesystem::path& archive) {
    std::set<std::string> names;
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    if (zip == nullptr) {
        return names;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        names.insert(zip_get_name(zip, static_cast<zip_uint64_t>(i), 0));
    }
    zip_discard(zip);
    return names;
}

class ArchivedFileAppenderTest : public ::testing::Test {
protected:
    void log(const char16_t* message) {
        auto event = std::make_shared<VLoggerEvent>(VLogger::getLogger(u"Test.Log"), VLogger::Error, u"F", 7,
                                                    InternationalString(message));
        appender->append(event);
    }
    std::filesystem::path file(const std::string& name) const { return dir / name; }
    InternationalString dirText() const { return InternationalString::fromUtf8(dir.path().string()); }
    void setOutput() { appender->setOutput(dirText().c_str(), u"ORVLog"); }
    // The old clock goes first: it puts back the clock it replaced.
    void setClock(std::int64_t utc) {
        clock.reset();
        clock = std::make_unique<ScopedWallClock>(utc);
    }

    orv::test::TempDir dir;
    std::unique_ptr<ScopedWallClock> clock = std::make_unique<ScopedWallClock>(utcSeconds(2024, 3, 15));
    std::shared_ptr<ArchivedFileAppender> appender = std::make_shared<ArchivedFileAppender>(
        std::make_shared<SimpleLayout>(), ArchivedFileAppender::TimerMode::Manual);
};

}  // namespace

TEST_F(ArchivedFileAppenderTest, WritesEachLineAtOnceAndClosesOnTheCloseTimer) {
    setOutput();
    EXPECT_EQ(appender->getCurrentFilePath().toUtf8(), file("ORVLog-2024-3.txt").string());
    EXPECT_NE(appender->getRolloverTimerId(), 0);
    EXPECT_FALSE(std::filesystem::exists(file("ORVLog-2024-3.txt")));  // opened by the first event

    log(u"first");
    EXPECT_TRUE(appender->isFileOpen());
    const int closeTimer = appender->getCloseTimerId();
    ASSERT_NE(closeTimer, 0);
    EXPECT_EQ(readFileBytes(file("ORVLog-2024-3.txt")),
              "15/03/2024 12:00:00  ERR: first" + std::string(18, '\t') + "[F(7) Test.Log]\n");

    appender->timerExpired(closeTimer, nullptr);
    EXPECT_FALSE(appender->isFileOpen());
    EXPECT_EQ(appender->getCloseTimerId(), 0);
    log(u"second");  // reopened and appended
    EXPECT_TRUE(appender->isFileOpen());
    EXPECT_NE(readFileBytes(file("ORVLog-2024-3.txt")).find("second"), std::string::npos);

    appender->close();
    EXPECT_EQ(appender->getRolloverTimerId(), 0);
    EXPECT_EQ(appender->getCloseTimerId(), 0);
    log(u"dropped");
    EXPECT_EQ(readFileBytes(file("ORVLog-2024-3.txt")).find("dropped"), std::string::npos);
}

TEST_F(ArchivedFileAppenderTest, OnlyTheFirstOutputCountsAndNullIsReported) {
    {
        ScopedLogCapture asserts(getAssertionLogger());
        appender->setOutput(nullptr, u"ORVLog");
        ASSERT_EQ(asserts.getLines().size(), 1u);
        EXPECT_EQ(asserts.getLines()[0].function, u"InternationalString::operator =");
        EXPECT_EQ(asserts.getMessages()[0], u"Assertion Failed [ptrValue != 0]");
    }
    setOutput();  // the base name is already set
    EXPECT_EQ(appender->getOutputDirectory(), u"");
    EXPECT_EQ(appender->getCurrentFilePath(), u"");

    auto other = std::make_shared<ArchivedFileAppender>(std::make_shared<SimpleLayout>(),
                                                        ArchivedFileAppender::TimerMode::Manual);
    other->setOutput(dirText().c_str(), u"ORVLog");
    other->setOutput(u"/elsewhere", u"Other");
    EXPECT_EQ(other->getOutputDirectory(), dirText());
}

TEST_F(ArchivedFileAppenderTest, UnopenableFileClosesTheAppenderForGood) {
    appender->setOutput((dirText() + u"/missing").c_str(), u"ORVLog");
    log(u"lost");
    EXPECT_TRUE(appender->isClosed());

    // A file that another writer holds cannot be opened either.
    auto second = std::make_shared<ArchivedFileAppender>(std::make_shared<SimpleLayout>(),
                                                         ArchivedFileAppender::TimerMode::Manual);
    second->setOutput(dirText().c_str(), u"ORVLog");
    const int held = ::open(file("ORVLog-2024-3.txt").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    second->append(std::make_shared<VLoggerEvent>(VLogger::getLogger(u"Test.Log"), VLogger::Error, u"F", 1,
                                                  InternationalString(u"x")));
    EXPECT_TRUE(second->isClosed());
    ::close(held);
}

TEST_F(ArchivedFileAppenderTest, RolloverAtNewYearArchivesTheOldMonth) {
    setClock(utcSeconds(2024, 12, 31, 23, 59, 0));
    setOutput();
    log(u"december");
    const int rolloverTimer = appender->getRolloverTimerId();

    // A rollover that comes early keeps the file and tries again a minute later.
    appender->timerExpired(rolloverTimer, nullptr);
    EXPECT_EQ(appender->getCurrentFilePath().toUtf8(), file("ORVLog-2024-12.txt").string());
    const int retry = appender->getRolloverTimerId();
    EXPECT_NE(retry, 0);
    EXPECT_NE(retry, rolloverTimer);

    setClock(utcSeconds(2025, 1, 1, 0, 0, 1));
    appender->timerExpired(retry, nullptr);
    EXPECT_EQ(appender->getCurrentFilePath().toUtf8(), file("ORVLog-2025-1.txt").string());
    EXPECT_FALSE(appender->isFileOpen());
    log(u"january");
    appender->waitForArchiving();

    EXPECT_FALSE(std::filesystem::exists(file("ORVLog-2024-12.txt")));
    EXPECT_EQ(entriesOf(file("ORVLog-2024-12.zip")), std::set<std::string>{"ORVLog-2024-12.txt"});
    EXPECT_NE(readFileBytes(file("ORVLog-2025-1.txt")).find("january"), std::string::npos);
}

TEST_F(ArchivedFileAppenderTest, ArchivingAddsToArchivesKeepsFailuresAndPrunesOldMonths) {
    writeFileBytes(file("ORVLog-2024-1.txt"), "january, second part");
    // An archive of January already exists: it is added to, not replaced.
    std::filesystem::create_directory(file("staged"));
    writeFileBytes(file("staged/ORVLog-2024-1.txt"), "january, first part");
    ASSERT_TRUE(LogArchiver::addFileToArchive(InternationalString::fromUtf8(file("ORVLog-2024-1.zip").string()),
                                              InternationalString::fromUtf8(file("staged/ORVLog-2024-1.txt").string())));
    // A damaged archive is never overwritten; its text file stays for a later rollover.
    writeFileBytes(file("ORVLog-2024-2.txt"), "february");
    writeFileBytes(file("ORVLog-2024-2.zip"), "not a zip");
    // This month's file matches the pattern but is in use.
    writeFileBytes(file("ORVLog-2024-3.txt"), "march");
    // A link is left alone.
    std::filesystem::create_symlink(file("ORVLog-2024-1.txt"), file("ORVLog-2023-12.txt"));
    for (const char* name : {"ORVLog-2022-2.zip", "ORVLog-2022-3.zip", "ORVLog-2022-12.zip", "ORVLog-20x2-1.zip"}) {
        writeFileBytes(file(name), "old");
    }

    setOutput();
    appender->waitForArchiving();

    EXPECT_EQ(entriesOf(file("ORVLog-2024-1.zip")),
              (std::set<std::string>{"ORVLog-2024-1.txt", "ORVLog-2024-1_1.txt"}));
    EXPECT_FALSE(std::filesystem::exists(file("ORVLog-2024-1.txt")));
    EXPECT_EQ(readFileBytes(file("ORVLog-2024-2.txt")), "february");
    EXPECT_EQ(readFileBytes(file("ORVLog-2024-2.zip")), "not a zip");
    EXPECT_EQ(readFileBytes(file("ORVLog-2024-3.txt")), "march");
    EXPECT_FALSE(std::filesystem::exists(file("ORVLog-2024-3.zip")));
    EXPECT_TRUE(std::filesystem::is_symlink(file("ORVLog-2023-12.txt")));
    EXPECT_FALSE(std::filesystem::exists(file("ORVLog-2022-2.zip")));
    EXPECT_TRUE(std::filesystem::exists(file("ORVLog-2022-3.zip")));
    EXPECT_TRUE(std::filesystem::exists(file("ORVLog-2022-12.zip")));
    EXPECT_TRUE(std::filesystem::exists(file("ORVLog-20x2-1.zip")));

    std::set<std::string> listed;
    for (const InternationalString& path : appender->getLogFiles()) {
        listed.insert(std::filesystem::path(path.toUtf8()).filename().string());
    }
    EXPECT_EQ(listed, (std::set<std::string>{"ORVLog-2024-1.zip", "ORVLog-2024-2.txt", "ORVLog-2024-2.zip",
                                             "ORVLog-2024-3.txt", "ORVLog-2023-12.txt", "ORVLog-2022-3.zip",
                                             "ORVLog-2022-12.zip", "ORVLog-20x2-1.zip"}));
}

TEST_F(ArchivedFileAppenderTest, ReadableCopyOfTheFileInUse) {
    setOutput();
    log(u"line");
    const InternationalString current = appender->getCurrentFilePath();
    const InternationalString copy = appender->makeLogFileAvailableForRead(current.c_str());
    EXPECT_EQ(copy.toUtf8(), file("ORVLog.bak").string());
    EXPECT_FALSE(appender->isFileOpen());
    EXPECT_EQ(readFileBytes(file("ORVLog.bak")), readFileBytes(file("ORVLog-2024-3.txt")));

    // A later copy replaces the earlier one whole.
    log(u"another line");
    EXPECT_EQ(appender->makeLogFileAvailableForRead(current.c_str()), copy);
    EXPECT_EQ(readFileBytes(file("ORVLog.bak")), readFileBytes(file("ORVLog-2024-3.txt")));
    EXPECT_NE(readFileBytes(file("ORVLog.bak")).find("another line"), std::string::npos);

    std::filesystem::remove(file("ORVLog.bak"));
    const InternationalString other = InternationalString::fromUtf8(file("ORVLog-2023-1.zip").string());
    EXPECT_EQ(appender->makeLogFileAvailableForRead(other.c_str()), other);
    EXPECT_FALSE(std::filesystem::exists(file("ORVLog.bak")));
}

TEST(ArchivedFileAppenderTimerTest, OwnTimerThreadClosesTheFileAfterASecond) {
    orv::test::TempDir dir;
    auto appender = std::make_shared<ArchivedFileAppender>(std::make_shared<SimpleLayout>());
    appender->setOutput(InternationalString::fromUtf8(dir.path().string()).c_str(), u"ORVLog");
    appender->append(std::make_shared<VLoggerEvent>(VLogger::getLogger(u"Test.Log"), VLogger::Error, u"F", 1,
                                                    InternationalString(u"x")));
    EXPECT_TRUE(appender->isFileOpen());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (appender->isFileOpen() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(appender->isFileOpen());
    EXPECT_NE(appender->getRolloverTimerId(), 0);  // the month's rollover is still pending
}

TEST(RolloverTaskTest, ALateTaskLeavesFilesOfItsOwnMonthAndLater) {
    orv::test::TempDir dir;
    for (const char* name : {"ORVLog-2024-11.txt", "ORVLog-2024-12.txt", "ORVLog-2025-1.txt"}) {
        writeFileBytes(dir / name, name);
    }
    const InternationalString folder = InternationalString::fromUtf8(dir.path().string());
    // The task of December's rollover runs only after January's file was put in use.
    RolloverTask task(folder, u"ORVLog", LogFileNames::joinPath(folder, u"ORVLog-2024-12.txt"), {2024, 12},
                      {2022, 12});
    task.run();
    EXPECT_FALSE(std::filesystem::exists(dir / "ORVLog-2024-11.txt"));
    EXPECT_EQ(entriesOf(dir / "ORVLog-2024-11.zip"), std::set<std::string>{"ORVLog-2024-11.txt"});
    EXPECT_EQ(readFileBytes(dir / "ORVLog-2024-12.txt"), "ORVLog-2024-12.txt");
    EXPECT_EQ(readFileBytes(dir / "ORVLog-2025-1.txt"), "ORVLog-2025-1.txt");
}

TEST_F(ArchivedFileAppenderTest, LinesAreUtf8WithLoneSurrogatesReplaced) {
    setOutput();
    const char16_t message[] = {u'\u00e9', u'\u20ac', 0xD83D, 0xDE00, 0xD800, u'x', 0};
    log(message);
    const std::string text = readFileBytes(file("ORVLog-2024-3.txt"));
    EXPECT_NE(text.find(" ERR: \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBDx\t"), std::string::npos) << text;
}
