#include "Utils/Model/DiskWatchdog/DiskspaceWatchdog.h"

#include "Utils/Model/VParam/Objects/ParamObject.h"
#include "Utils/Model/AppSettings/AppSettingsTree.h"
#include "Utils/Model/AppSettings/tests/AppSettingsTestSupport.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/Services/AppModelServices.h"
#include "Utils/Model/Services/tests/RecordingClientServices.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/IntegerParam.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::uint64_t MB = DiskspaceWatchdog::kBytesPerMegabyte;

using ManualTimers = settings_test::ManualTimerService;
using RecordingUser = services_test::RecordingClientServices;

// The program with its settings tree, a user, a disk whose free space the test sets and
// timers the test expires.
class DiskspaceWatchdogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_strings->setString(DiskspaceWatchdog::kWarningText,
                             u"Available diskspace has dropped below %1!u! MBytes and is currently at %2!u! MBytes!\n\n"
                             u"Please make more space available as soon as possible.");
        AppModelServices::setAppSettingsManager(m_settings);
        DefaultClientServices::setSessions(m_user);
        DiskspaceWatchdog::setApplicationPath(u"/opt/orv");
        DiskspaceWatchdog::setTimerService(m_timers);
        DiskspaceWatchdog::setFreeSpaceQuery([this](const InternationalString& folder) {
            ++m_queries;
            m_folder = folder;
            return m_freeBytes;
        });
    }
    void TearDown() override {
        DiskspaceWatchdog::destroyInstance();
        DiskspaceWatchdog::setTimerService(nullptr);
        DiskspaceWatchdog::setFreeSpaceQuery(nullptr);
        DefaultClientServices::clearSessions();
        if (m_settings != nullptr) {
            m_settings->saveSettingChanges();
        }
        AppModelServices::setAppSettingsManager(nullptr);
    }

    // Changes the settings as the options page does: the group takes the edited copy.
    void edit(bool enabled, int interval = 10, int level = 50) {
        auto* group = dynamic_cast<ParamObject*>(m_settings->getEditableParam(VParamKey(DiskspaceWatchdog::kSettingsId)));
        ASSERT_NE(nullptr, group);
        std::unique_ptr<ParamObject> copy = group->cloneObj();
        dynamic_cast<BoolParam*>(const_cast<AbstractParam*>(copy->getParam(DiskspaceWatchdog::kEnabledId)))->setValue(enabled, false);
        dynamic_cast<IntegerParam*>(const_cast<AbstractParam*>(copy->getParam(DiskspaceWatchdog::kIntervalId)))->setValue(interval, false);
        dynamic_cast<IntegerParam*>(const_cast<AbstractParam*>(copy->getParam(DiskspaceWatchdog::kFreeLevelId)))->setValue(level, false);
        const VParamKeyList changed = group->assignParameterData(*copy, nullptr, nullptr);
        if (!changed.empty()) {
            group->notifyChangedParams(changed);
        }
    }
    void expireMinutes(int minutes) {
        for (int i = 0; i < minutes; ++i) {
            m_timers->expire();
        }
    }

    std::shared_ptr<MapStringTable> m_strings = std::make_shared<MapStringTable>();
    ScopedStringTable m_stringScope{m_strings};
    std::shared_ptr<AppSettingsTree> m_settings = std::make_shared<AppSettingsTree>(std::make_shared<ManualTimers>());
    std::shared_ptr<ManualTimers> m_timers = std::make_shared<ManualTimers>();
    RecordingUser m_user;
    std::optional<std::uint64_t> m_freeBytes = 50 * MB;
    int m_queries = 0;
    InternationalString m_folder;
    ScopedLogCapture m_asserts{getAssertionLogger()};
};

TEST_F(DiskspaceWatchdogTest, OffByDefaultReadsNoDiskAndStartsNoTimer) {
    DiskspaceWatchdog& watchdog = DiskspaceWatchdog::getReference();
    EXPECT_FALSE(watchdog.isTimerRunning());
    EXPECT_EQ(0, m_queries);
    EXPECT_FALSE(m_settings->getBoolSetting(DiskspaceWatchdog::s_isEnabledKey));
    EXPECT_EQ(10, m_settings->getIntegerSetting(DiskspaceWatchdog::s_checkIntervalKey));
    EXPECT_EQ(50, m_settings->getIntegerSetting(DiskspaceWatchdog::s_freeSpaceLevelKey));
    EXPECT_THAT(m_asserts.getMessages(), IsEmpty());
}

TEST_F(DiskspaceWatchdogTest, BelowTheLevelWarnsAtOnceAndAtEveryCheck) {
    m_freeBytes = 50 * MB - MB / 10;  // 49.9 MB
    DiskspaceWatchdog& watchdog = DiskspaceWatchdog::getReference();
    edit(true);
    ASSERT_EQ(1u, m_user.m_reports.size());
    EXPECT_EQ(u"Available diskspace has dropped below 50 MBytes and is currently at 49 MBytes!\n\n"
              u"Please make more space available as soon as possible.",
              m_user.m_reports[0]);
    EXPECT_EQ(ClientServices::Warning, m_user.m_kinds[0]);
    EXPECT_EQ(u"/opt/orv", m_folder);
    EXPECT_TRUE(watchdog.isTimerRunning());
    EXPECT_EQ(DiskspaceWatchdog::kPollingMilliseconds, m_timers->m_delay);
    expireMinutes(9);
    EXPECT_EQ(1u, m_user.m_reports.size());
    expireMinutes(1);
    EXPECT_EQ(2u, m_user.m_reports.size());
}

TEST_F(DiskspaceWatchdogTest, ExactlyTheLevelGivesNoWarning) {
    for (const std::uint64_t bytes : {50 * MB, 51 * MB - 1}) {
        m_freeBytes = bytes;
        DiskspaceWatchdog::getReference();
        edit(true);
        edit(false);
    }
    EXPECT_THAT(m_user.m_reports, IsEmpty());
    EXPECT_EQ(2, m_queries);
}

TEST_F(DiskspaceWatchdogTest, AShorterIntervalTakesEffectAtTheNextExpiry) {
    DiskspaceWatchdog::getReference();
    edit(true);
    expireMinutes(5);
    EXPECT_EQ(1, m_queries);
    m_settings->setIntegerSetting(DiskspaceWatchdog::s_checkIntervalKey, 2);
    expireMinutes(1);
    EXPECT_EQ(2, m_queries);
}

TEST_F(DiskspaceWatchdogTest, SwitchingOffStopsTheTimerAndOnChecksAgain) {
    DiskspaceWatchdog& watchdog = DiskspaceWatchdog::getReference();
    edit(true);
    edit(false);
    EXPECT_FALSE(watchdog.isTimerRunning());
    edit(true);
    EXPECT_EQ(2, m_queries);
    EXPECT_TRUE(watchdog.isTimerRunning());
    EXPECT_EQ(1u, m_timers->m_running.size());
}

TEST_F(DiskspaceWatchdogTest, AWatchdogThatOutlivesItsSettingsGoesQuiet) {
    // The program may let its settings go before the single instances are destroyed.
    DiskspaceWatchdog& watchdog = DiskspaceWatchdog::getReference();
    edit(true);
    EXPECT_EQ(1, m_queries);
    m_settings->saveSettingChanges();
    AppModelServices::setAppSettingsManager(nullptr);
    m_settings.reset();
    expireMinutes(1);  // the running timer: the watchdog is off now
    EXPECT_EQ(1, m_queries);
    EXPECT_FALSE(watchdog.isTimerRunning());
    DiskspaceWatchdog::destroyInstance();
}

TEST_F(DiskspaceWatchdogTest, AnUnreadableDiskCountsAsFull) {
    m_freeBytes.reset();
    DiskspaceWatchdog::getReference();
    edit(true);
    ASSERT_EQ(1u, m_user.m_reports.size());
    EXPECT_THAT(m_user.m_reports[0].toUtf8(), ::testing::HasSubstr("currently at 0 MBytes"));
    EXPECT_THAT(m_asserts.getMessages(), ElementsAre(u"Assertion Failed [result]"));
}

TEST_F(DiskspaceWatchdogTest, TheRealQueryReadsTheDiskOfTheFolder) {
    DiskspaceWatchdog::setFreeSpaceQuery(nullptr);
    DiskspaceWatchdog::setApplicationPath(u"/");
    DiskspaceWatchdog::getReference();
    edit(true, 10, 10);
    EXPECT_THAT(m_asserts.getMessages(), IsEmpty());
    edit(false);
    DiskspaceWatchdog::setApplicationPath(u"/no/such/folder/here");
    edit(true, 10, 10);
    EXPECT_THAT(m_asserts.getMessages(), ElementsAre(u"Assertion Failed [result]"));
    ASSERT_FALSE(m_user.m_reports.empty());
    EXPECT_THAT(m_user.m_reports.back().toUtf8(), ::testing::HasSubstr("currently at 0 MBytes"));
}

}  // namespace
