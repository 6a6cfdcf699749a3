#pragma once

#include "Utils/Model/AppSettings/AppSettingsObjectClassInfo.h"
#include "Utils/Model/AppSettings/AppSettingsTree.h"
#include "Utils/Model/AppSettings/AppSettingsXMLProvider.h"
#include "Utils/Model/CoreUtils/Timers/RelativeTimerService.h"
#include "Utils/Model/CoreUtils/Timers/TimerListener.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace settings_test {

// A save timer the test expires by hand.
class ManualTimerService : public RelativeTimerService {
public:
    int start(TimerListener& listener, std::int64_t milliseconds) override {
        m_delay = milliseconds;
        m_running[++m_lastId] = &listener;
        ++m_starts;
        return m_lastId;
    }
    void stop(int timerId) override { m_running.erase(timerId); }

    // Expires every running timer; true when one ran.
    bool expire() {
        const auto running = std::exchange(m_running, {});
        for (const auto& [id, listener] : running) {
            listener->timerExpired(id, nullptr);
        }
        return !running.empty();
    }
    bool isRunning() const { return !m_running.empty(); }

    std::map<int, TimerListener*> m_running;
    int m_lastId = 0;
    int m_starts = 0;
    std::int64_t m_delay = 0;
};

// The program's set-up of its settings: the XML provider over a common and a program
// folder, the files "settings.config" and, for the group 42015, "pcSpecificSettings.config",
// and the host's three groups.
struct SettingsFolders {
    explicit SettingsFolders(const std::filesystem::path& root)
        : common(root / "Common" / "Settings"), app(root / "ORV" / "Settings") {}

    std::filesystem::path common;
    std::filesystem::path app;
};

constexpr std::uint16_t kMainOptions = 42011;
constexpr std::uint16_t kPcSpecific = 42015;
constexpr std::uint16_t kMiscOptions = 42351;

inline std::unique_ptr<AppSettingsXMLProvider> makeProvider(const SettingsFolders& folders) {
    auto provider = std::make_unique<AppSettingsXMLProvider>();
    provider->setPath(AppSettings::AppSpecificScope, (InternationalString::fromUtf8(folders.app.string()) + u"/").c_str());
    provider->setPath(AppSettings::CommonScope, (InternationalString::fromUtf8(folders.common.string()) + u"/").c_str());
    provider->setBranchSpecificPath(u"settings.config");
    provider->setBranchSpecificPath(VParamKey(kPcSpecific), u"pcSpecificSettings.config");
    return provider;
}

inline std::unique_ptr<AppSettingsTree> makeSettings(const SettingsFolders& folders,
                                                     std::shared_ptr<ManualTimerService> timer) {
    auto settings = std::make_unique<AppSettingsTree>(std::move(timer));
    settings->addSettingsProvider(makeProvider(folders));
    settings->addAppSetting(std::make_unique<AppSettingsObjectClassInfo>(u"MainOptions", kMainOptions),
                            AppSettings::CommonScope);
    settings->addAppSetting(std::make_unique<AppSettingsObjectClassInfo>(u"PCSpecificSettings", kPcSpecific),
                            AppSettings::CommonScope);
    settings->addAppSetting(std::make_unique<AppSettingsObjectClassInfo>(u"MiscOptions", kMiscOptions),
                            AppSettings::UseParentScope);
    return settings;
}

// Tests that start the program's settings over both settings folders of a temporary folder.
class SettingsFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_folders.common);
        std::filesystem::create_directories(m_folders.app);
    }
    std::string readFile(const std::filesystem::path& folder, const char* name) {
        return orv::test::readFileBytes(folder / name);
    }

    orv::test::TempDir m_temp;
    SettingsFolders m_folders{m_temp.path()};
    std::shared_ptr<ManualTimerService> m_timer = std::make_shared<ManualTimerService>();
};

}  // namespace settings_test
