#include "Utils/Model/Language/LanguageManager.h"

#include "Utils/Model/AppSettings/AppSettingsObjectClassInfo.h"
#include "Utils/Model/AppSettings/AppSettingsTree.h"
#include "Utils/Model/AppSettings/AppSettingsXMLProvider.h"
#include "Utils/Model/CoreUtils/Timers/RelativeTimerService.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/Services/StubAppSettingsManager.h"
#include "Utils/Model/CoreUtils/Text/CodePageConversion.h"
#include "Utils/Model/CoreUtils/Text/LanguageLibrary.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/DllLoader/tests/LibraryProbe.h"
#include "Utils/Model/Language/LanguageStringTable.h"
#include "Utils/Model/Services/AppModelServices.h"
#include "Utils/Model/Services/tests/RecordingClientServices.h"
#include "Utils/Model/VParam/Enum/StringMapper.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/Base/FixedLocaleSource.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "testsupport/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;
using dllloader_test::isInProcess;
using RecordingUser = services_test::RecordingClientServices;

// A program's start as the language manager sees it: settings with the "MainOptions" group,
// a user who hears reports, an operating system language, and a home folder whose
// "Languages" folder holds the libraries each test installs.
class LanguageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_settings->addSettingsClass(VParamKey(LanguageManager::kMainOptionsId));
        AppModelServices::setAppSettingsManager(m_settings);
        DefaultClientServices::setSessions(m_user);
        LanguageManager::setDefaultLanguage(u"English");
        LanguageManager::setVersionInfo(DllLoader::getApplicationVersion());
        fs::create_directories(m_languages / "Support");
    }
    void TearDown() override {
        if (LanguageManager::hasInstance()) {
            if (const Language* support = LanguageManager::getReference().getLoadedSupportLanguage()) {
                unregisterStringTableProvider(support->getStrings().get());
            }
            LanguageManager::destroyInstance();
        }
        applyLanguageLibrary(nullptr);
        DefaultClientServices::clearSessions();
        AppModelServices::setAppSettingsManager(nullptr);
    }

    void install(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const std::string file = std::string(name) + "U.so";
            fs::copy_file(fs::path(ORV_LANGUAGE_TESTLIB_DIR) / file, m_languages / file);
        }
    }
    void installSupport(const char* name) {
        const std::string file = std::string("Support/") + name + "U.so";
        fs::copy_file(fs::path(ORV_LANGUAGE_TESTLIB_DIR) / file, m_languages / file);
    }
    LanguageManager& manager() {
        LanguageManager& languages = LanguageManager::getReference();
        languages.setPath(InternationalString::fromUtf8(m_temp.path().string()).c_str());
        return languages;
    }
    // The language the settings files named when the program started (no listener hears it).
    void storedLanguage(const char16_t* name) {
        manager();
        auto* param = dynamic_cast<StringParam*>(m_settings->getEditableParam(LanguageManager::s_currentLanguageKey));
        ASSERT_NE(nullptr, param);
        param->setValue(InternationalString(name), false);
    }
    void setOperatingSystemLanguage(std::uint16_t id) { m_locale->setSystemDefaultLangId(id); }
    InternationalString currentLanguageSetting() { return m_settings->getStringSetting(LanguageManager::s_currentLanguageKey); }
    std::int32_t currentLanguageIdSetting() { return m_settings->getIntegerSetting(LanguageManager::s_currentLanguageCodeKey); }
    std::vector<InternationalString> assertions() const { return m_asserts.getMessages(); }

    orv::test::TempDir m_temp;
    fs::path m_languages = m_temp / "Languages";
    std::shared_ptr<StubAppSettingsManager> m_settings = std::make_shared<StubAppSettingsManager>();
    std::shared_ptr<FixedLocaleSource> m_locale = std::make_shared<FixedLocaleSource>();
    ScopedLocaleSource m_localeScope{m_locale};
    RecordingUser m_user;
    ScopedLogCapture m_asserts{getAssertionLogger()};
};

TEST_F(LanguageManagerTest, FirstStartPicksTheOperatingSystemsLanguage) {
    install({"English", "German", "Italian"});
    setOperatingSystemLanguage(1031);
    ASSERT_TRUE(manager().loadLanguageForApplication());

    EXPECT_EQ(InternationalString(u"German"), currentLanguageSetting());
    EXPECT_EQ(1031, currentLanguageIdSetting());
    EXPECT_EQ(InternationalString(u"German"), manager().getCurrentLanguageName());
    ASSERT_NE(nullptr, manager().getLoadedLanguage());
    EXPECT_EQ(InternationalString(u"Deutsch"), manager().getLoadedLanguage()->getLanguageName());
    EXPECT_EQ(InternationalString(u"Einstellungen gespeichert"), loadStringFromResourceId(171));
    EXPECT_EQ(InternationalString(u"Deutsch"), manager().getNewLanguage());
    EXPECT_THAT(manager().getLanguageList(), UnorderedElementsAre(u"English", u"Deutsch", u"Italiano"));
    // The scan named the library of another version once.
    EXPECT_THAT(m_user.reports(), ElementsAre("The following Languages files are older than the application\n"
                                              "Please upgrade them\n\tItalianU\n"));
    EXPECT_TRUE(assertions().empty());
}

TEST_F(LanguageManagerTest, FirstStartFallsBackByPrimaryLanguageThenToEnglish) {
    install({"English"});
    setOperatingSystemLanguage(2057);  // English (United Kingdom): only the US library is there
    ASSERT_TRUE(manager().loadLanguageForApplication());
    EXPECT_EQ(InternationalString(u"English"), currentLanguageSetting());
    EXPECT_EQ(1033, currentLanguageIdSetting());
    EXPECT_EQ(InternationalString(u"EnglishU"), manager().getDllNameForLanguageId(1036));  // French: English stands in
    EXPECT_TRUE(assertions().empty());
}

TEST_F(LanguageManagerTest, FirstStartWithoutAFittingLibraryTakesTheFirstListed) {
    install({"German", "Italian"});
    setOperatingSystemLanguage(1049);  // Russian
    manager().loadLanguageForApplication();
    const auto& list = manager().getLanguageListPtr();
    ASSERT_EQ(2u, list.size());
    InternationalString first = list.front()->getDllName();
    first.pop_back();  // the build-type suffix
    EXPECT_EQ(first, currentLanguageSetting());
    EXPECT_EQ(list.front()->getLanguageName(), manager().getLoadedLanguage()->getLanguageName());
    // The default language was missing while the list was made, and nothing fitted.
    EXPECT_THAT(assertions(), ElementsAre(u"Assertion Failed [reloadResult]", u"Assertion Failed [false]"));
}

TEST_F(LanguageManagerTest, AChoiceMadeWhileRunningTakesEffectAtTheNextStart) {
    install({"English", "German", "Italian"});
    storedLanguage(u"German");
    ASSERT_TRUE(manager().loadLanguageForApplication());
    manager().getLanguageList();  // the list exists

    m_settings->setStringSetting(LanguageManager::s_currentLanguageKey, u"Italian");
    EXPECT_EQ(InternationalString(u"Italiano"), manager().getNewLanguage());
    EXPECT_EQ(1040, currentLanguageIdSetting());
    EXPECT_EQ(InternationalString(u"Deutsch"), manager().getLoadedLanguage()->getLanguageName());
    EXPECT_EQ(InternationalString(u"Einstellungen gespeichert"), loadStringFromResourceId(171));

    m_settings->setStringSetting(LanguageManager::s_currentLanguageKey, u"Klingon");
    EXPECT_EQ(InternationalString(u"Italiano"), manager().getNewLanguage());
    EXPECT_THAT(assertions(), ElementsAre(u"Assertion Failed [pNewLanguage != NULL]"));
}

TEST_F(LanguageManagerTest, AnUnusableLibraryLeavesTheCurrentLanguageInPlace) {
    install({"English", "German", "Damaged", "Nameless"});
    storedLanguage(u"German");
    ASSERT_TRUE(manager().loadLanguageForApplication());
    ScopedLogCapture log(VLogger::getLogger(DllLoader::kLoggerName), VLogger::Trace);

    for (const char16_t* unusable : {u"Damaged", u"Nameless", u"Missing"}) {
        SCOPED_TRACE("stored language " + InternationalString(unusable).toUtf8());
        storedLanguage(unusable);
        EXPECT_FALSE(manager().loadLanguageForApplication());
        EXPECT_EQ(InternationalString(u"Deutsch"), manager().getLoadedLanguage()->getLanguageName());
        EXPECT_EQ(InternationalString(u"Deutsch"), loadStringFromResourceId(Language::kLanguageNameText));
        EXPECT_TRUE(isInProcess(m_languages / "GermanU.so"));
    }
    EXPECT_FALSE(isInProcess(m_languages / "DamagedU.so"));
    ASSERT_FALSE(log.getMessages().empty());
    EXPECT_THAT(log.getMessages()[0].toUtf8(), HasSubstr("DamagedU.so: line 6: invalid escape"));
    // The failed language's path is what the program reports; the default then loads.
    EXPECT_EQ(InternationalString::fromUtf8((m_languages / "MissingU.so").string()), manager().getCurrentLanguageDllPath());
    EXPECT_TRUE(manager().loadDefaultLanguage());
    EXPECT_EQ(InternationalString(u"English"), currentLanguageSetting());
    EXPECT_EQ(InternationalString(u"Settings saved"), loadStringFromResourceId(171));
    EXPECT_FALSE(isInProcess(m_languages / "GermanU.so"));
}

TEST_F(LanguageManagerTest, LibrariesThatAreNoLanguagesStayOutOfTheList) {
    install({"English", "Damaged", "Nameless", "NoRecord"});
    storedLanguage(u"English");
    ScopedLogCapture log(VLogger::getLogger(DllLoader::kLoggerName), VLogger::Trace);
    ASSERT_TRUE(manager().loadLanguageForApplication());
    EXPECT_THAT(manager().getLanguageList(), ElementsAre(u"English"));
    std::vector<std::string> refused;
    for (const auto& line : log.getMessages()) {
        if (line.toUtf8().rfind("Not a valid DLL type: ", 0) == 0) {
            refused.push_back(line.toUtf8());
        }
    }
    EXPECT_THAT(refused, UnorderedElementsAre("Not a valid DLL type: DamagedU", "Not a valid DLL type: NamelessU",
                                              "Not a valid DLL type: NoRecordU"));
    EXPECT_FALSE(isInProcess(m_languages / "NoRecordU.so"));
}

TEST_F(LanguageManagerTest, TheFirstLanguageOfAnotherVersionIsUsedAndReported) {
    install({"Italian"});
    storedLanguage(u"Italian");
    ASSERT_TRUE(manager().loadLanguageForApplication());
    EXPECT_EQ(InternationalString(u"Impostazioni salvate"), loadStringFromResourceId(171));
    EXPECT_THAT(m_user.reports(),
                ElementsAre("The current language 'Italian' is older than the application\nPlease upgrade it\n"));
}

TEST_F(LanguageManagerTest, SupportTextsAreSearchedFirst) {
    install({"English"});
    installSupport("ExtraEnglish");
    manager().setSupportLanguagePrefix(u"Extra");
    storedLanguage(u"English");
    ASSERT_TRUE(manager().loadLanguageForApplication());
    ASSERT_NE(nullptr, manager().getLoadedSupportLanguage());
    EXPECT_EQ(InternationalString(u"Settings saved (extra)"), loadStringFromResourceId(171));
    EXPECT_EQ(InternationalString(u"Line one\nLine two\t(tabbed) \\ done"), loadStringFromResourceId(172));  // from the main texts
}

TEST_F(LanguageManagerTest, AMissingSupportLibraryIsReportedAndTheLanguageStillLoads) {
    install({"English"});
    manager().setSupportLanguagePrefix(u"Extra");
    storedLanguage(u"English");
    ASSERT_TRUE(manager().loadLanguageForApplication());
    EXPECT_EQ(nullptr, manager().getLoadedSupportLanguage());
    EXPECT_EQ(InternationalString(u"Settings saved"), loadStringFromResourceId(171));
    const std::string path = (m_languages / "Support" / "ExtraEnglishU.so").string();
    EXPECT_THAT(m_user.reports(), ElementsAre("Unable to load support language DLL '" + path + "'"));
    EXPECT_THAT(assertions(), ElementsAre(u"Assertion Failed [false]"));
}

TEST_F(LanguageManagerTest, QueriesAboutTheLoadedLanguage) {
    install({"English", "German"});
    storedLanguage(u"German");
    ASSERT_TRUE(manager().loadLanguageForApplication());
    EXPECT_EQ(InternationalString(u"DEU"), manager().getLanguageIdentifier());
    EXPECT_THAT(manager().getCurrentSupportedlLangCodes(), ElementsAre(u"GED", u"DEU"));
    EXPECT_EQ(1252, getCurrentCodePage());
    EXPECT_EQ(49, manager().getLoadedLanguage()->getPhoneCode());
    EXPECT_EQ(DllLoader::getApplicationVersion(), manager().getLoadedLanguage()->getVersion());
    EXPECT_TRUE(manager().isValidLanguage(u"English"));
    EXPECT_FALSE(manager().isValidLanguage(u"english"));
    EXPECT_EQ(InternationalString(u"German"), manager().getDllNameForLanguageName(u"Deutsch"));
    EXPECT_EQ(InternationalString(u"English"), manager().getDllNameForLanguageName(u"Esperanto"));
    EXPECT_EQ(nullptr, manager().getLanguage(1040u));
    EXPECT_EQ(InternationalString(u"English"), manager().getLanguage(1033u)->getLanguageName());
}

TEST_F(LanguageManagerTest, MapperNamesLanguageIdentifiers) {
    install({"English", "German"});
    storedLanguage(u"English");
    ASSERT_TRUE(manager().loadLanguageForApplication());
    const StringMapper& mapper = manager().getMapper();
    EXPECT_EQ(InternationalString(u"English"), mapper.getString(0));               // 1033, listed
    EXPECT_EQ(InternationalString(u"Chinese (Simplified)"), mapper.getString(1));  // 2052, from the platform
    EXPECT_EQ(InternationalString(u"Deutsch"), mapper.getString(1031));
    EXPECT_EQ(InternationalString(u""), mapper.getString(60000));
    EXPECT_EQ(1031, mapper.getIndexOf(u"Deutsch"));
    EXPECT_EQ(-1, mapper.getIndexOf(u"Klingon"));
    EXPECT_EQ(65535, mapper.getSize());
    EXPECT_EQ(InternationalString(u"Deutsch"), mapper.clone()->getString(1031));
    EXPECT_EQ(InternationalString(u""), mapper.getString(-1));
    EXPECT_THAT(assertions(), ElementsAre(u"Assertion Failed [absoluteIndex >= 0]"));
}

}  // namespace

namespace {

// The language manager on the program's own settings tree: the choice of the first start is
// stored in the common "settings.config" and read back at the next start.

class NoTimers : public RelativeTimerService {
public:
    int start(TimerListener& /*listener*/, std::int64_t /*milliseconds*/) override { return 1; }
    void stop(int /*timerId*/) override {}
};

std::shared_ptr<AppSettingsTree> programSettings(const fs::path& folder) {
    auto settings = std::make_shared<AppSettingsTree>(std::make_shared<NoTimers>());
    auto provider = std::make_unique<AppSettingsXMLProvider>();
    provider->setPath(AppSettings::CommonScope, (InternationalString::fromUtf8(folder.string()) + u"/").c_str());
    provider->setPath(AppSettings::AppSpecificScope, (InternationalString::fromUtf8(folder.string()) + u"/app/").c_str());
    provider->setBranchSpecificPath(u"settings.config");
    settings->addSettingsProvider(std::move(provider));
    settings->addAppSetting(std::make_unique<AppSettingsObjectClassInfo>(u"MainOptions", LanguageManager::kMainOptionsId),
                            AppSettings::CommonScope);
    return settings;
}

TEST_F(LanguageManagerTest, TheChoiceOfTheFirstStartIsStoredInTheSettingsFile) {
    install({"English", "German"});
    setOperatingSystemLanguage(1031);
    const fs::path folder = m_temp / "settings";
    {
        auto settings = programSettings(folder);
        AppModelServices::setAppSettingsManager(settings);
        ASSERT_TRUE(manager().loadLanguageForApplication());
        EXPECT_EQ(1031, settings->getIntegerSetting(LanguageManager::s_currentLanguageCodeKey));
        LanguageManager::destroyInstance();
        EXPECT_TRUE(settings->saveSettingChanges());
        AppModelServices::setAppSettingsManager(nullptr);
    }
    const std::string stored = orv::test::readFileBytes(folder / "settings.config");
    EXPECT_THAT(stored, HasSubstr("name=\"CurrentLanguage\" value=\"German\""));
    EXPECT_THAT(stored, HasSubstr("name=\"CurrentLanguageId\" value=\"1031\""));

    setOperatingSystemLanguage(1033);  // the stored choice wins from now on
    auto settings = programSettings(folder);
    AppModelServices::setAppSettingsManager(settings);
    ASSERT_TRUE(manager().loadLanguageForApplication());
    EXPECT_EQ(InternationalString(u"Deutsch"), manager().getLoadedLanguage()->getLanguageName());
    LanguageManager::destroyInstance();
    AppModelServices::setAppSettingsManager(nullptr);
    EXPECT_TRUE(assertions().empty());
}

}  // namespace
