#include "Utils/Model/AppSettings/tests/AppSettingsTestSupport.h"

#include "Utils/Model/AppDirectories/AppDirectories.h"
#include "Utils/Model/Database/DatabaseSqlite/SettingsDatabase.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/VParam.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace settings_test;

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

std::unique_ptr<IntegerParamInfo> integerSetting(std::uint16_t id, const char16_t* name, std::int32_t initial = 0) {
    return std::make_unique<IntegerParamInfo>(id, initial, 0, -1, name, false, false, -1000000, 1000000);
}

std::unique_ptr<StringParamInfo> stringSetting(std::uint16_t id, const char16_t* name) {
    return std::make_unique<StringParamInfo>(id, 0, -1, name, false, false, 0, 255, nullptr);
}

std::unique_ptr<BoolParamInfo> boolSetting(std::uint16_t id, const char16_t* name) {
    return std::make_unique<BoolParamInfo>(id, false, 0, -1, name, false, false);
}

class CountingListener : public VParamListener {
public:
    void paramChanged(VParam& /*param*/) override { ++m_changes; }
    int m_changes = 0;
};

class AppSettingsTreeTest : public SettingsFilesTest {
protected:
    // A program start: the host's groups and the settings of this test.
    std::unique_ptr<AppSettingsTree> start() {
        auto settings = makeSettings(m_folders, m_timer);
        settings->addChildAppSetting(integerSetting(1, u"Volume", 5), VParamKey(kMainOptions), 0);
        settings->addChildAppSetting(stringSetting(2, u"Owner"), VParamKey(kMiscOptions), 0);
        settings->addChildAppSetting(boolSetting(3, u"Docked"), VParamKey(kPcSpecific), AppSettings::AppSpecificScope);
        settings->addChildAppSetting(integerSetting(4, u"Width", 640), VParamKey(kPcSpecific), 0);
        return settings;
    }
    std::string file(const fs::path& folder, const char* name) { return readFile(folder, name); }

    ScopedLogCapture m_asserts{getAssertionLogger()};
};

TEST_F(AppSettingsTreeTest, ScopesComeFromTheNearestExplicitAncestor) {
    auto settings = start();
    EXPECT_EQ(AppSettings::AppSpecificScope, settings->getScope(VParamKey(kMiscOptions)));
    EXPECT_EQ(AppSettings::CommonScope, settings->getScope(VParamKey{kMainOptions, 1}));
    EXPECT_EQ(AppSettings::AppSpecificScope, settings->getScope(VParamKey{kPcSpecific, 3}));
    EXPECT_EQ(AppSettings::CommonScope, settings->getScope(VParamKey{kPcSpecific, 4}));
    settings->addChildAppSetting(std::make_unique<AppSettingsObjectClassInfo>(u"Inner", 7), VParamKey(kMiscOptions),
                                 AppSettings::CommonScope);
    settings->addChildAppSetting(integerSetting(8, u"Deep"), VParamKey{kMiscOptions, 7}, 0);
    EXPECT_EQ(AppSettings::CommonScope, settings->getScope(VParamKey{kMiscOptions, 7, 8}));
    EXPECT_EQ(AppSettings::CommonScope, settings->getScope(VParamKey(AppSettingsTree::kPreferencesId)));
}

TEST_F(AppSettingsTreeTest, EachValueGoesToTheFileAndFolderOfItsAncestorsAndReadsBack) {
    {
        auto settings = start();
        settings->setIntegerSetting(VParamKey{kMainOptions, 1}, 9);
        settings->setStringSetting(VParamKey{kMiscOptions, 2}, u"Ada & Bob <site>");
        settings->setBoolSetting(VParamKey{kPcSpecific, 3}, true);
        settings->setIntegerSetting(VParamKey{kPcSpecific, 4}, 800);
        EXPECT_TRUE(settings->saveSettingChanges());
    }
    EXPECT_THAT(file(m_folders.common, "settings.config"), HasSubstr("name=\"Volume\" value=\"9\""));
    EXPECT_THAT(file(m_folders.app, "settings.config"), HasSubstr("name=\"Owner\" value=\"Ada &amp; Bob &lt;site&gt;\""));
    EXPECT_THAT(file(m_folders.app, "pcSpecificSettings.config"), HasSubstr("name=\"Docked\" value=\"On\""));
    EXPECT_THAT(file(m_folders.common, "pcSpecificSettings.config"), HasSubstr("name=\"Width\" value=\"800\""));
    EXPECT_THAT(file(m_folders.common, "settings.config"), Not(HasSubstr("Owner")));
    EXPECT_THAT(file(m_folders.common, "settings.config"), Not(HasSubstr(" id=")));

    auto again = start();
    EXPECT_EQ(9, again->getIntegerSetting(VParamKey{kMainOptions, 1}));
    EXPECT_EQ(u"Ada & Bob <site>", again->getStringSetting(VParamKey{kMiscOptions, 2}));
    EXPECT_TRUE(again->getBoolSetting(VParamKey{kPcSpecific, 3}));
    EXPECT_EQ(800, again->getIntegerSetting(VParamKey{kPcSpecific, 4}));
    EXPECT_FALSE(again->haveSettingsChanged());  // loading is no change
    EXPECT_TRUE(m_asserts.getMessages().empty());
}

TEST_F(AppSettingsTreeTest, ChangesAreSavedOnceAfterAQuietPeriod) {
    auto settings = start();
    CountingListener listener;
    settings->addVParamListener(VParamKey{kMainOptions, 1}, listener);
    settings->setIntegerSetting(VParamKey{kMainOptions, 1}, 1);
    EXPECT_EQ(1, listener.m_changes);
    EXPECT_EQ(10000, m_timer->m_delay);
    settings->setIntegerSetting(VParamKey{kMainOptions, 1}, 2);
    settings->setIntegerSetting(VParamKey{kMainOptions, 1}, 3);
    EXPECT_EQ(1, m_timer->m_starts);
    m_timer->expire();  // later changes: another quiet period
    EXPECT_TRUE(m_timer->isRunning());
    EXPECT_FALSE(fs::exists(m_folders.common / "settings.config"));
    m_timer->expire();
    EXPECT_THAT(file(m_folders.common, "settings.config"), HasSubstr("value=\"3\""));
    EXPECT_FALSE(settings->haveSettingsChanged());
    EXPECT_FALSE(m_timer->isRunning());

    // Saving at once stops the timer: no second save follows.
    settings->setIntegerSetting(VParamKey{kMainOptions, 1}, 4);
    EXPECT_TRUE(settings->saveSettingChanges());
    EXPECT_FALSE(m_timer->isRunning());
    settings->removeVParamListener(VParamKey{kMainOptions, 1}, listener);
}

TEST_F(AppSettingsTreeTest, ASettingDeclaredLateIsCreatedWithItsStoredValue) {
    orv::test::writeFileBytes(m_folders.app / "settings.config",
                              "<paramObject name=\"Settings\"><paramObject name=\"MiscOptions\">"
                              "<param name=\"Late\" value=\"77\"/></paramObject></paramObject>");
    auto settings = start();
    EXPECT_EQ(u"", settings->getStringSetting(VParamKey{kMiscOptions, 2}));  // the root exists now
    settings->addChildAppSetting(integerSetting(10, u"Late"), VParamKey(kMiscOptions), 0);
    EXPECT_FALSE(settings->hasSettingBeenAdded(VParamKey{kMiscOptions, 10}));
    EXPECT_EQ(77, settings->getIntegerSetting(VParamKey{kMiscOptions, 10}));
    EXPECT_TRUE(settings->hasSettingBeenAdded(VParamKey{kMiscOptions, 10}));
    EXPECT_FALSE(settings->haveSettingsChanged());
    EXPECT_FALSE(m_timer->isRunning());
    settings->setIntegerSetting(VParamKey{kMiscOptions, 10}, 78);  // watched like the others
    EXPECT_TRUE(settings->haveSettingsChanged());
    EXPECT_EQ(nullptr, settings->getParam(VParamKey{AppSettingsTree::kRecentFilesId, 0}));

    // A whole group declared late: its branch is created and loaded level by level.
    settings->addAppSetting(std::make_unique<AppSettingsObjectClassInfo>(u"LateGroup", 43000), 0);
    settings->addChildAppSetting(integerSetting(11, u"Inside", 6), VParamKey(43000), 0);
    EXPECT_EQ(6, settings->getIntegerSetting(VParamKey{43000, 11}));
    EXPECT_TRUE(m_asserts.getMessages().empty());
}

TEST_F(AppSettingsTreeTest, DeclaringTwiceOrBelowAValueIsReported) {
    auto settings = start();
    settings->addChildAppSetting(integerSetting(1, u"Again"), VParamKey(kMainOptions), 0);
    settings->addChildAppSetting(integerSetting(5, u"Orphan"), VParamKey{kMainOptions, 1}, 0);
    settings->addAppSetting(std::make_unique<AppSettingsObjectClassInfo>(u"Twice", kMainOptions), 0);
    EXPECT_THAT(m_asserts.getMessages(),
                ElementsAre(u"Assertion Failed [getParamInfoByKey(newSettingKey) == NULL]",
                            u"Assertion Failed [pParentInfo != NULL]",
                            u"Assertion Failed [getParamInfoByKey(appSettingInfo.getId()) == NULL]"));
    EXPECT_EQ(0, settings->getIntegerSetting(VParamKey{kMainOptions, 99}));
    EXPECT_EQ(u"Assertion Failed [pIntegerParam != NULL]", m_asserts.getMessages().back());
}

TEST_F(AppSettingsTreeTest, RecentFilesNewestFirstWithoutDuplicates) {
    {
        auto settings = start();
        EXPECT_TRUE(settings->addMostRecentFile(u"/sites/North.site"));
        EXPECT_TRUE(settings->addMostRecentFile(u"/sites/South.site"));
        EXPECT_TRUE(settings->addMostRecentFile(u"/sites/East.site"));
        // Same file but for letter case and the direction of its separators: unchanged.
        EXPECT_FALSE(settings->addMostRecentFile(u"\\SITES\\east.site"));
        EXPECT_FALSE(settings->addMostRecentFile(nullptr));
        EXPECT_TRUE(settings->addMostRecentFile(u"\\sites\\NORTH.site"));
        EXPECT_THAT(settings->getRecentFiles(), ElementsAre(u"/sites/NORTH.site", u"/sites/East.site", u"/sites/South.site"));
        for (int i = 0; i < 16; ++i) {
            settings->addMostRecentFile(InternationalString::fromUtf8("/more/" + std::to_string(i)).c_str());
        }
        EXPECT_EQ(16u, settings->getRecentFiles().size());
        EXPECT_EQ(u"/more/15", settings->getRecentFiles().front());
        EXPECT_EQ(u"/more/0", settings->getRecentFiles().back());
    }
    auto again = start();
    again->getParam(VParamKey(kMainOptions));
    ASSERT_EQ(16u, again->getRecentFiles().size());
    EXPECT_EQ(u"/more/15", again->getRecentFiles().front());
    EXPECT_EQ(u"/more/0", again->getRecentFiles().back());
}

TEST_F(AppSettingsTreeTest, RecentFilesAreReadBeforeTheFirstChangeOrQuestion) {
    orv::test::writeFileBytes(m_folders.app / "settings.config",
                              "<paramObject name=\"Settings\"><param name=\"Path\" value=\"/a\"/>"
                              "<param name=\"Path\" value=\"/b\"/></paramObject>");
    {
        auto settings = start();  // no setting read yet
        EXPECT_TRUE(settings->addMostRecentFile(u"/c"));
        EXPECT_THAT(settings->getRecentFiles(), ElementsAre(u"/c", u"/a", u"/b"));
    }
    EXPECT_THAT(start()->getRecentFiles(), ElementsAre(u"/c", u"/a", u"/b"));
}

TEST_F(AppSettingsTreeTest, StoredValuesOfSettingsNoLongerDeclared) {
    orv::test::writeFileBytes(m_folders.common / "settings.config",
                              "<paramObject name=\"Settings\"><paramObject name=\"MainOptions\">"
                              "<param name=\"OldUnits\" value=\"Imperial\"/><param name=\"Volume\" value=\"3\"/>"
                              "</paramObject></paramObject>");
    orv::test::writeFileBytes(m_folders.app / "settings.config",
                              "<paramObject name=\"Settings\"><paramObject name=\"MainOptions\">"
                              "<param name=\"OldUnits\" value=\"Metric\"/></paramObject></paramObject>");
    auto settings = start();
    EXPECT_EQ(3, settings->getIntegerSetting(VParamKey{kMainOptions, 1}));
    const AppSettingsTree::NameList oldUnits{u"MainOptions", u"OldUnits"};
    EXPECT_EQ(u"Metric", InternationalString(settings->getValueBySerializationName(oldUnits)));
    EXPECT_FALSE(settings->removeValueBySerializationName({u"MainOptions", u"Volume"}));  // declared
    EXPECT_FALSE(settings->removeValueBySerializationName({u"MainOptions"}));            // a group with children
    EXPECT_TRUE(settings->removeValueBySerializationName(oldUnits));
    EXPECT_EQ(nullptr, settings->getValueBySerializationName(oldUnits));
    settings->setIntegerSetting(VParamKey{kMainOptions, 1}, 4);
    EXPECT_TRUE(settings->saveSettingChanges());
    EXPECT_THAT(file(m_folders.common, "settings.config"), Not(HasSubstr("OldUnits")));
}

TEST_F(AppSettingsTreeTest, EverythingWaitingIsWrittenWhenTheManagerGoes) {
    {
        auto settings = start();
        settings->setIntegerSetting(VParamKey{kMainOptions, 1}, 12);
        EXPECT_TRUE(m_timer->isRunning());
    }
    EXPECT_FALSE(m_timer->isRunning());
    EXPECT_THAT(file(m_folders.common, "settings.config"), HasSubstr("value=\"12\""));
}

TEST_F(AppSettingsTreeTest, AFailedSaveIsNotCountedAsSavedAndIsTriedAgain) {
    orv::test::writeFileBytes(m_temp / "blocked", "a file where the folder should be");
    auto settings = std::make_unique<AppSettingsTree>(m_timer);
    auto provider = std::make_unique<AppSettingsXMLProvider>();
    provider->setPath(AppSettings::AppSpecificScope, (InternationalString::fromUtf8((m_temp / "blocked").string()) + u"/").c_str());
    provider->setBranchSpecificPath(u"settings.config");
    settings->addSettingsProvider(std::move(provider));
    settings->addAppSetting(integerSetting(30, u"Retries"), 0);
    ScopedLogCapture log(VLogger::getLogger(u"AppSettings"), VLogger::Trace);

    settings->setIntegerSetting(VParamKey(30), 1);
    EXPECT_FALSE(settings->saveSettingChanges());
    EXPECT_TRUE(settings->haveSettingsChanged());
    EXPECT_TRUE(m_timer->isRunning());  // the next quiet period tries again
    ASSERT_FALSE(log.getMessages().empty());
    EXPECT_THAT(log.getMessages().back().toUtf8(), HasSubstr("Failed to write file: "));

    fs::remove(m_temp / "blocked");
    m_timer->expire();
    EXPECT_FALSE(settings->haveSettingsChanged());
    EXPECT_THAT(orv::test::readFileBytes(m_temp / "blocked" / "settings.config"), HasSubstr("value=\"1\""));
}

TEST_F(AppSettingsTreeTest, ChangesThatCannotBeWrittenWhenTheManagerGoesAreReportedLost) {
    orv::test::writeFileBytes(m_temp / "blocked", "a file where the folder should be");
    {
        AppSettingsTree settings(m_timer);
        auto provider = std::make_unique<AppSettingsXMLProvider>();
        provider->setPath(AppSettings::AppSpecificScope,
                          (InternationalString::fromUtf8((m_temp / "blocked").string()) + u"/").c_str());
        provider->setBranchSpecificPath(u"settings.config");
        settings.addSettingsProvider(std::move(provider));
        settings.addAppSetting(integerSetting(30, u"Retries"), 0);
        settings.setIntegerSetting(VParamKey(30), 1);
    }
    EXPECT_FALSE(m_timer->isRunning());
    EXPECT_THAT(m_asserts.getMessages(), ElementsAre(u"Assertion Failed [m_timerId == 0]",
                                                     u"Assertion Failed [!m_haveSettingsChanged]"));
}

TEST_F(AppSettingsTreeTest, SettingsDatabaseLiesInTheScopesSettingsFolder) {
    AppDirectories::forgetWorkedOutFolders();
    const InternationalString common = InternationalString::fromUtf8((m_temp / "data" / "Common").string()) + u"/";
    const InternationalString app = InternationalString::fromUtf8((m_temp / "data" / "ORV").string()) + u"/";
    AppDirectories::setHomeDirectoryKeys(u"", u"", u"", u"", common.c_str(), app.c_str());
    auto settings = start();
    EXPECT_EQ(nullptr, settings->getSettingsDb(AppSettings::UseParentScope));
    EXPECT_THAT(m_asserts.getMessages(), ElementsAre(u"Assertion Failed [false]"));
    {
        auto database = settings->getSettingsDb(AppSettings::CommonScope);
        ASSERT_NE(nullptr, database);
        database->execute("CREATE TABLE ZORUpgrade (serial TEXT PRIMARY KEY, version INTEGER)");
    }
    EXPECT_TRUE(fs::exists(m_temp / "data" / "Common" / "Settings" / "settings.db"));
    AppDirectories::forgetWorkedOutFolders();
}

}  // namespace
