#include "Utils/Model/AppDirectories/AppDirectories.h"

#include "Platform/Process/DynamicLibrary.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/System/AppVersion.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        m_old = m_had ? old : "";
        set(value);
    }
    ~ScopedEnv() { set(m_had ? m_old.c_str() : nullptr); }
    void set(const char* value) {
        if (value != nullptr) {
            ::setenv(m_name, value, 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    bool m_had;
    std::string m_old;
};

InternationalString text(const fs::path& path) { return InternationalString::fromUtf8(path.string()); }
std::string utf8(const char16_t* text) { return InternationalString(text).toUtf8(); }

// Each test starts with no folder worked out and data folders inside its own temp folder.
class AppDirectoriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppDirectories::forgetWorkedOutFolders();
        AppDirectories::setHomeDirOverride(nullptr);
        m_common = text(m_temp / "Maker" / "Common") + u"/";
        m_app = text(m_temp / "Maker" / "ORV") + u"/";
        AppDirectories::setHomeDirectoryKeys(u"ORV_HOME", u"Software/Maker/ORV", u"HomeDir", u"/opt/orv",
                                             m_common.c_str(), m_app.c_str());
    }
    void TearDown() override {
        AppDirectories::forgetWorkedOutFolders();
        AppDirectories::setHomeDirOverride(nullptr);
    }

    orv::test::TempDir m_temp;
    InternationalString m_common;
    InternationalString m_app;
};

TEST_F(AppDirectoriesTest, DataSubFoldersAreComposedAndCreated) {
    struct Case {
        const char16_t* (*operation)();
        std::string expected;
    };
    const std::string common = m_common.toUtf8();
    const std::string app = m_app.toUtf8();
    const Case cases[] = {
        {&AppDirectories::getCommonDir, common},
        {&AppDirectories::getAppSpecificDir, app},
        {&AppDirectories::getCommonSettingsDir, common + "Settings/"},
        {&AppDirectories::getAppSpecificSettingsDir, app + "Settings/"},
        {&AppDirectories::getTempDir, app + "Temp/"},
        {&AppDirectories::getConnectionsDir, common + "Connections"},
        {&AppDirectories::getEventLogsDir, app + "EventLogs"},
        {&AppDirectories::getModelsDir, common + "Models"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.expected, utf8(c.operation()));
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
}

TEST_F(AppDirectoriesTest, FoldersAreWorkedOutOnceAndKeepTheirTexts) {
    const char16_t* first = AppDirectories::getCommonDir();
    const std::string before = utf8(first);
    AppDirectories::setHomeDirectoryKeys(u"", u"", u"", u"", u"/elsewhere/Common/", u"/elsewhere/App/");
    EXPECT_EQ(first, AppDirectories::getCommonDir());
    EXPECT_EQ(before, utf8(AppDirectories::getCommonDir()));
}

TEST_F(AppDirectoriesTest, HomeIsTheProgramsFolderUnlessOverridden) {
    EXPECT_EQ(orv::platform::programFolder(), utf8(AppDirectories::getHomeDir()));

    AppDirectories::forgetWorkedOutFolders();
    const fs::path install = m_temp / "Prog" / "Maker" / "Product";
    fs::create_directories(install);
    AppDirectories::setHomeDirOverride((text(install) + u"/").c_str());
    EXPECT_EQ(install.string(), utf8(AppDirectories::getHomeDir()));
    EXPECT_EQ((install / "Documentation").string(), utf8(AppDirectories::getDocumentationDir()));
    EXPECT_TRUE(fs::is_directory(install / "Documentation"));
    EXPECT_EQ((install / "DeviceFamily").string(), utf8(AppDirectories::getDeviceFamilyDir()));
    EXPECT_EQ((install / "RemoteNotification").string(), utf8(AppDirectories::getRemoteNotificationDir()));
    // The ".." stays in the text and names the folder the installations share.
    EXPECT_EQ(install.string() + "/../Common/Firmware", utf8(AppDirectories::getFirmwareDir()));
    EXPECT_TRUE(fs::is_directory(m_temp / "Prog" / "Maker" / "Common" / "Firmware"));
}

TEST_F(AppDirectoriesTest, MissingHomeOrDataFoldersAreReported) {
    ScopedLogCapture asserts(getAssertionLogger());
    AppDirectories::setHomeDirOverride(text(m_temp / "absent").c_str());
    AppDirectories::getHomeDir();
    AppDirectories::setHomeDirectoryKeys(u"", u"", u"", u"", u"", u"");
    EXPECT_EQ(u"", InternationalString(AppDirectories::getCommonDir()));
    AppDirectories::getAppSpecificDir();
    const auto messages = asserts.getMessages();
    ASSERT_EQ(3u, messages.size());
    EXPECT_EQ(u"Assertion Failed [FileMethods::doesDirectoryExist(buff)]", messages[0]);
    EXPECT_EQ(u"Assertion Failed [!ms_commonDir.empty()]", messages[1]);
    EXPECT_EQ(u"Assertion Failed [!ms_appSpecificDir.empty()]", messages[2]);
}

TEST_F(AppDirectoriesTest, KeysAreKeptAsGiven) {
    EXPECT_EQ(u"ORV_HOME", AppDirectories::getEnvVariableName());
    EXPECT_EQ(u"Software/Maker/ORV", AppDirectories::getAppRootKey());
    EXPECT_EQ(u"HomeDir", AppDirectories::getHomeDirKey());
    EXPECT_EQ(u"/opt/orv", AppDirectories::getDefaultHomeDir());
}

TEST_F(AppDirectoriesTest, MonitoringPathLiesInAFolderNamedAfterTheSite) {
    const fs::path site = m_temp / "Sites" / "North.site";
    const InternationalString path = AppDirectories::buildMonitoringPath(
        text(site).c_str(), AppDirectories::getMonitoringConfigSubDir(), u"Alarms.xml");
    EXPECT_EQ((m_temp / "Sites" / "North" / "Config" / "Alarms.xml").string(), path.toUtf8());
    EXPECT_TRUE(fs::is_directory(m_temp / "Sites" / "North" / "Config"));

    EXPECT_EQ((m_temp / "Sites" / "North").string() + "/",
              AppDirectories::buildMonitoringPath(text(site).c_str(), nullptr, nullptr).toUtf8());
}

TEST_F(AppDirectoriesTest, MonitoringPathOfAnEmptyOrNamelessBase) {
    ScopedLogCapture asserts(getAssertionLogger());
    EXPECT_EQ(u"", AppDirectories::buildMonitoringPath(u"", u"Config", u"Alarms.xml"));
    EXPECT_TRUE(asserts.getMessages().empty());
    EXPECT_EQ(u"", AppDirectories::buildMonitoringPath(nullptr, nullptr, nullptr));
    const fs::path nameless = m_temp / ".site";
    AppDirectories::buildMonitoringPath(text(nameless).c_str(), u"Config", nullptr);
    const auto messages = asserts.getMessages();
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(u"Assertion Failed [baseFilename != NULL]", messages[0]);
    EXPECT_EQ(u"Assertion Failed [!siteName.empty() || subDir == NULL]", messages[1]);
}

TEST_F(AppDirectoriesTest, DataRootFromCommandLineEnvironmentOrXdg) {
    EXPECT_EQ(u"/data/root", AppDirectories::getDataRoot(u"/data/root//"));
    ScopedEnv dataRoot(AppDirectories::kDataRootVariable, "/env/root");
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    ScopedEnv home("HOME", "/home/user");
    EXPECT_EQ(u"/env/root", AppDirectories::getDataRoot(nullptr));
    EXPECT_EQ(u"/cmd", AppDirectories::getDataRoot(u"/cmd"));
    dataRoot.set(nullptr);
    EXPECT_EQ(u"/xdg/data", AppDirectories::getDataRoot());
    xdg.set("relative/data");  // invalid by XDG's rules
    EXPECT_EQ(u"/home/user/.local/share", AppDirectories::getDataRoot());
}

TEST_F(AppDirectoriesTest, DataFoldersFromTheVersionRecord) {
    std::array<InternationalString, AppVersion::kEntryCount> entries;
    entries[1] = u"Maker";
    entries[9] = u"ORV";
    const auto folders = AppDirectories::composeDataFolders(u"/root", AppVersion(entries));
    EXPECT_EQ(u"/root/Maker/Common/", folders.commonDir);
    EXPECT_EQ(u"/root/Maker/ORV/", folders.appSpecificDir);
    // The program's own record names no company: that level is left out.
    const auto own = AppDirectories::composeDataFolders(u"/root/", AppVersion());
    EXPECT_EQ(u"/root/Common/", own.commonDir);
    EXPECT_EQ(u"/root/ORV/", own.appSpecificDir);
}

}  // namespace
