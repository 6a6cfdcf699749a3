#include "Utils/Model/AppSettings/tests/AppSettingsTestSupport.h"

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/ArrayParamInfo.h"
#include "Utils/Model/XML/XMLNode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace settings_test;

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::string kVolume = "<param name=\"Volume\" value=\"%\"/>";

std::string settingsFile(const std::string& mainOptions, const std::string& more = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<paramObject name=\"Settings\">"
           "<paramObject name=\"MainOptions\">" + mainOptions + "</paramObject>" + more + "</paramObject>\n";
}

std::string volume(int value) {
    std::string text = kVolume;
    text.replace(text.find('%'), 1, std::to_string(value));
    return text;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

class AppSettingsXMLProviderTest : public SettingsFilesTest {
protected:
    std::unique_ptr<AppSettingsTree> start() {
        auto settings = makeSettings(m_folders, m_timer);
        settings->addChildAppSetting(
            std::make_unique<IntegerParamInfo>(1, 0, 0, -1, u"Volume", false, false, -100, 100), VParamKey(kMainOptions),
            0);
        return settings;
    }
    void write(const fs::path& folder, const char* name, const std::string& text) {
        orv::test::writeFileBytes(folder / name, text);
    }
    std::string read(const fs::path& folder, const char* name) { return readFile(folder, name); }
};

TEST_F(AppSettingsXMLProviderTest, TheProgramsFolderWinsOverTheCommonOne) {
    write(m_folders.common, "settings.config", settingsFile(volume(1)));
    write(m_folders.app, "settings.config", settingsFile(volume(2)));
    EXPECT_EQ(2, start()->getIntegerSetting(VParamKey{kMainOptions, 1}));
}

TEST_F(AppSettingsXMLProviderTest, EntriesOtherProgramsWroteSurviveASave) {
    const std::string foreign = "<paramObject name=\"OtherProgram\"><param name=\"Colour\" value=\"blue\"/></paramObject>";
    write(m_folders.common, "settings.config", settingsFile(volume(1) + "<param name=\"Legacy\" value=\"x\"/>", foreign));
    auto settings = start();
    settings->setIntegerSetting(VParamKey{kMainOptions, 1}, 42);
    ASSERT_TRUE(settings->saveSettingChanges());
    const std::string saved = read(m_folders.common, "settings.config");
    EXPECT_THAT(saved, HasSubstr("name=\"Volume\" value=\"42\""));
    EXPECT_THAT(saved, HasSubstr("<paramObject name=\"OtherProgram\">"));
    EXPECT_THAT(saved, HasSubstr("name=\"Colour\" value=\"blue\""));
    EXPECT_THAT(saved, HasSubstr("name=\"Legacy\" value=\"x\""));
    EXPECT_EQ(1u, count(saved, "name=\"Volume\""));
}

TEST_F(AppSettingsXMLProviderTest, ArraysFromSeveralFilesAreJoinedAndSavedAsTheyAreNow) {
    write(m_folders.common, "settings.config",
          settingsFile("", "<param name=\"Path\" value=\"/a\"/><param name=\"Path\" value=\"/b\"/>"));
    write(m_folders.app, "settings.config", settingsFile("", "<param name=\"Path\" value=\"/c\"/>"));
    auto settings = start();
    settings->getParam(VParamKey(kMainOptions));
    EXPECT_EQ(3u, settings->getRecentFiles().size());
    settings->addMostRecentFile(u"/d");
    const std::string saved = read(m_folders.app, "settings.config");
    EXPECT_EQ(4u, count(saved, "name=\"Path\""));
    EXPECT_THAT(saved, HasSubstr("value=\"/d\""));
}

TEST_F(AppSettingsXMLProviderTest, AnUnreadableFileIsKeptAsideNotOverwritten) {
    const std::string damaged = "<paramObject name=\"Settings\"><paramObject name=\"MainOptions\">" + volume(7);
    write(m_folders.common, "settings.config", damaged);
    ScopedLogCapture log(VLogger::getLogger(u"AppSettings"), VLogger::Trace);
    auto settings = start();
    EXPECT_EQ(0, settings->getIntegerSetting(VParamKey{kMainOptions, 1}));
    settings->setIntegerSetting(VParamKey{kMainOptions, 1}, 8);
    ASSERT_TRUE(settings->saveSettingChanges());
    EXPECT_EQ(damaged, read(m_folders.common, "settings.config.damaged"));
    EXPECT_THAT(read(m_folders.common, "settings.config"), HasSubstr("value=\"8\""));
    ASSERT_FALSE(log.getMessages().empty());
    EXPECT_THAT(log.getMessages().front().toUtf8(), HasSubstr("Unreadable settings file: "));
}

TEST_F(AppSettingsXMLProviderTest, AFileOfAnotherKindIsKeptAsideAndTheSettingsReadBack) {
    // Well-formed, but not a settings file: saving into it would lose every value written.
    const std::string foreign = "<settings><paramObject name=\"MainOptions\">" + volume(7) + "</paramObject></settings>";
    write(m_folders.common, "settings.config", foreign);
    {
        auto settings = start();
        EXPECT_EQ(0, settings->getIntegerSetting(VParamKey{kMainOptions, 1}));
        settings->setIntegerSetting(VParamKey{kMainOptions, 1}, 8);
        ASSERT_TRUE(settings->saveSettingChanges());
    }
    EXPECT_EQ(foreign, read(m_folders.common, "settings.config.damaged"));
    EXPECT_EQ(8, start()->getIntegerSetting(VParamKey{kMainOptions, 1}));
}

TEST_F(AppSettingsXMLProviderTest, AValueThatCannotBeReadCostsOnlyItsOwnSetting) {
    write(m_folders.common, "settings.config",
          settingsFile("<param name=\"Volume\" value=\"loud\"/><param name=\"Late\" value=\"x\"/>"
                       "<param name=\"Balance\" value=\"4\"/>"));
    ScopedLogCapture log(VLogger::getLogger(u"AppSettings"), VLogger::Trace);
    auto settings = start();
    settings->addChildAppSetting(
        std::make_unique<IntegerParamInfo>(2, 0, 0, -1, u"Balance", false, false, -100, 100), VParamKey(kMainOptions), 0);
    EXPECT_EQ(0, settings->getIntegerSetting(VParamKey{kMainOptions, 1}));
    EXPECT_EQ(4, settings->getIntegerSetting(VParamKey{kMainOptions, 2}));
    // Declared after the files were read and checked: its stored text is checked then.
    settings->addChildAppSetting(
        std::make_unique<IntegerParamInfo>(3, 9, 0, -1, u"Late", false, false, -100, 100), VParamKey(kMainOptions), 0);
    EXPECT_EQ(9, settings->getIntegerSetting(VParamKey{kMainOptions, 3}));
    EXPECT_EQ(4, settings->getIntegerSetting(VParamKey{kMainOptions, 2}));
    EXPECT_THAT(log.getMessages(), ::testing::ElementsAre(u"Unreadable value of setting Volume ignored: loud",
                                                          u"Unreadable value of setting Late ignored: x"));

    // Changes are still saved, and the saved file reads back whole.
    settings->setIntegerSetting(VParamKey{kMainOptions, 1}, 6);
    ASSERT_TRUE(settings->saveSettingChanges());
    EXPECT_THAT(read(m_folders.common, "settings.config"), Not(HasSubstr("loud")));
    settings.reset();
    EXPECT_EQ(6, start()->getIntegerSetting(VParamKey{kMainOptions, 1}));
}

TEST_F(AppSettingsXMLProviderTest, ANewArraySettingMakesTheFilesBeReadAgain) {
    write(m_folders.common, "settings.config", settingsFile(volume(1)));
    auto settings = start();
    EXPECT_EQ(1, settings->getIntegerSetting(VParamKey{kMainOptions, 1}));
    write(m_folders.common, "settings.config", settingsFile(volume(1) + "<param name=\"Added\" value=\"later\"/>"));
    const AppSettingsTree::NameList added{u"MainOptions", u"Added"};
    EXPECT_EQ(nullptr, settings->getValueBySerializationName(added));  // read once, not again per branch

    auto element = std::make_unique<IntegerParamInfo>(60, 0, 0, -1, u"Channel", false, false, 0, 99);
    settings->addChildAppSetting(std::make_unique<ArrayParamInfo>(std::move(element), 0, 0, 8), VParamKey(kMainOptions), 0);
    settings->getParam(VParamKey{kMainOptions, 60});
    EXPECT_EQ(u"later", InternationalString(settings->getValueBySerializationName(added)));
}

TEST_F(AppSettingsXMLProviderTest, AFileIsWrittenOnlyWhenItHasAValue) {
    auto settings = start();
    settings->setIntegerSetting(VParamKey{kMainOptions, 1}, 3);
    ASSERT_TRUE(settings->saveSettingChanges());
    EXPECT_TRUE(fs::exists(m_folders.common / "settings.config"));
    EXPECT_FALSE(fs::exists(m_folders.app / "settings.config"));
    EXPECT_FALSE(fs::exists(m_folders.common / "pcSpecificSettings.config"));
    // No temporary file is left behind.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_folders.common)) {
        ++files;
    }
    EXPECT_EQ(1u, files);
}

TEST_F(AppSettingsXMLProviderTest, AWriteIntoAMissingFolderCreatesIt) {
    fs::remove_all(m_temp.path());
    auto settings = start();
    settings->setIntegerSetting(VParamKey{kMainOptions, 1}, 5);
    ASSERT_TRUE(settings->saveSettingChanges());
    EXPECT_THAT(read(m_folders.common, "settings.config"), HasSubstr("value=\"5\""));
}

TEST_F(AppSettingsXMLProviderTest, BranchFileNamesFollowTheNearestAncestor) {
    class ExposedProvider : public AppSettingsXMLProvider {
    public:
        using AppSettingsXMLProvider::getBranchSpecificPath;
        using AppSettingsXMLProvider::getPath;
    };
    ExposedProvider provider;
    provider.setPath(AppSettings::CommonScope, u"/common/");
    provider.setBranchSpecificPath(u"settings.config");
    provider.setBranchSpecificPath(VParamKey(kPcSpecific), u"pcSpecificSettings.config");
    EXPECT_EQ(u"pcSpecificSettings.config", provider.getBranchSpecificPath(VParamKey{AppSettings::MainAppSettingsInfo, kPcSpecific, 5}));
    EXPECT_EQ(u"settings.config", provider.getBranchSpecificPath(VParamKey{AppSettings::MainAppSettingsInfo, kMainOptions}));
    EXPECT_EQ(u"/common/settings.config", provider.getPath(AppSettings::CommonScope, VParamKey(AppSettings::MainAppSettingsInfo)));

    ScopedLogCapture asserts(getAssertionLogger());
    provider.setBranchSpecificPath(VParamKey{AppSettings::MainAppSettingsInfo, 1}, u"wrong.config");
    EXPECT_EQ(u"", provider.getPath(AppSettings::AppSpecificScope, VParamKey(AppSettings::MainAppSettingsInfo)));
    EXPECT_EQ(u"", provider.getPath(AppSettings::UseParentScope, VParamKey(AppSettings::MainAppSettingsInfo)));
    EXPECT_THAT(asserts.getMessages(),
                ::testing::ElementsAre(u"Assertion Failed [key.getTopLevelId() != AppSettings::MainAppSettingsInfo]",
                                       u"Assertion Failed [scope < m_scopeSpecificPath.size()]",
                                       u"Assertion Failed [scope != AppSettings::UseParentScope]"));
}

}  // namespace
