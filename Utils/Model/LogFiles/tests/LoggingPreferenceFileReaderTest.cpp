#include <gtest/gtest.h>

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/LogFiles/LoggingPreferenceFileReader.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/CoreUtils/VLogManager.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "testsupport/TempDir.h"

namespace {

class LoggingPreferencesTest : public ::testing::Test {
protected:
    LoggingPreferencesTest() : m_rootLevel(root()->getLogLevel()) {}
    ~LoggingPreferencesTest() override { root()->setLevel(m_rootLevel); }

    static std::shared_ptr<VLogger> root() { return VLogManager::getReference().getRootLogger(); }

    // Writes the file and reads it; returns what was logged on "Logging".
    std::vector<InternationalString> read(const std::string& xml) {
        orv::test::writeFileBytes(dir / "Logging.xml", xml);
        ScopedLogCapture capture(VLogger::getLogger(u"Logging"), VLogger::Trace);
        LoggingPreferenceFileReader::readPreferenceFile(path().c_str());
        return capture.getMessages();
    }
    InternationalString path() const { return InternationalString::fromUtf8((dir / "Logging.xml").string()); }

    orv::test::TempDir dir;

private:
    VLogger::VLogLevel m_rootLevel;
};

}  // namespace

TEST_F(LoggingPreferencesTest, SetsRootAndNamedLoggersInDocumentOrder) {
    const auto messages = read(
        "<?xml version=\"1.0\"?>\n"
        "<LoggingPreferences>\r\n"
        "  <GlobalLogging Level=\"warn\"/>\n"
        "  <VLogger LoggerName=\"PrefA.Comms.Connection\" Level=\"trace\"/>\n"
        "  <Other Level=\"Trace\"><VLogger LoggerName=\"PrefA.Nested\" Level=\"Trace\"/></Other>\n"
        "  <GlobalLogging Level=\"Info\"/>\n"
        "</LoggingPreferences>\n");
    EXPECT_EQ(messages, std::vector<InternationalString>{u"XML contains multiple \"GlobalLogging\""});
    EXPECT_EQ(root()->getLogLevel(), VLogger::Info);
    EXPECT_EQ(VLogger::getLogger(u"PrefA.Comms.Connection")->getLogLevel(), VLogger::Trace);
    EXPECT_EQ(VLogger::getLogger(u"PrefA.Comms")->getLogLevel(), VLogger::Info);
    EXPECT_FALSE(VLogger::getLogger(u"PrefA.Nested")->isLevelSet());
}

TEST_F(LoggingPreferencesTest, ALevelEqualToTheInheritedOneIsNotTheLoggersOwn) {
    root()->setLevel(VLogger::Error);
    read("<LoggingPreferences><VLogger LoggerName=\"PrefB.Before\" Level=\"Error\"/>"
         "<GlobalLogging Level=\"Trace\"/>"
         "<VLogger LoggerName=\"PrefB.After\" Level=\"Error\"/></LoggingPreferences>");
    EXPECT_EQ(VLogger::getLogger(u"PrefB.Before")->getLogLevel(), VLogger::Trace);
    EXPECT_EQ(VLogger::getLogger(u"PrefB.After")->getLogLevel(), VLogger::Error);
}

TEST_F(LoggingPreferencesTest, EachProblemIsLoggedAndTheRestApplies) {
    ScopedLogCapture asserts(getAssertionLogger());
    const auto messages = read(
        "<LoggingPreferences>"
        "<VLogger Level=\"Trace\"/>"
        "<VLogger LoggerName=\"PrefC.NoLevel\"/>"
        "<VLogger LoggerName=\"PrefC.Wrong\" Level=\"Warning\"/>"
        "<VLogger LoggerName=\"PrefC.Good\" Level=\"Info\"/>"
        "</LoggingPreferences>");
    EXPECT_EQ(messages, (std::vector<InternationalString>{u"Logging Preference node does not contain logger name",
                                                          u"Logging Preference node does not contain a logging level"}));
    EXPECT_EQ(asserts.getLines().size(), 2u);  // the missing and the unknown level names
    EXPECT_EQ(VLogger::getLogger(u"PrefC.Good")->getLogLevel(), VLogger::Info);
}

TEST_F(LoggingPreferencesTest, UnusableFilesAreReportedAndChangeNothing) {
    root()->setLevel(VLogger::Error);
    EXPECT_EQ(read("<LoggingPreferences><GlobalLogging Level=\"Trace\"/><unclosed>"),
              std::vector<InternationalString>{});
    EXPECT_EQ(root()->getLogLevel(), VLogger::Trace);  // elements before the error still apply
    root()->setLevel(VLogger::Error);

    EXPECT_EQ(read("not xml at all"),
              std::vector<InternationalString>{u"Failed to read logging.xml invalid format"});
    EXPECT_EQ(read("<Settings><GlobalLogging Level=\"Trace\"/></Settings>"),
              std::vector<InternationalString>{path() + u" is not a Logging Preferences file"});
    EXPECT_EQ(root()->getLogLevel(), VLogger::Error);

    ScopedLogCapture capture(VLogger::getLogger(u"Logging"), VLogger::Trace);
    const InternationalString missing = InternationalString::fromUtf8((dir / "none.xml").string());
    LoggingPreferenceFileReader::readPreferenceFile(missing.c_str());
    EXPECT_EQ(capture.getMessages(), std::vector<InternationalString>{missing + u" does not exist"});
}
