#pragma once

#include "Utils/Model/VParam/VParamKey.h"

#include <cstdint>
#include <memory>

class AbstractParamInfo;
class VParamListener;

// What the core library needs of the application's settings tree. The program installs
// its settings manager at start-up with AppModelServices::setAppSettingsManager; until
// then (and in tests) an in-memory StubAppSettingsManager stands in.
class AppSettingsManager {
public:
    virtual ~AppSettingsManager() = default;

    // Adds a setting described by the info (kept, not copied: infos live for the whole run)
    // below the settings class of the parent key; its key is the parent key followed by
    // the info's id. scope 0 means the parent's scope.
    virtual void addChildAppSetting(const AbstractParamInfo& settingInfo, const VParamKey& parentKey, int scope) = 0;
    // The integer value of the setting's parameter; 0 with a report when there is none.
    virtual std::int32_t getIntegerSetting(const VParamKey& key) = 0;
    // Listeners of the setting's parameter, called after each change of its value.
    virtual void addVParamListener(const VParamKey& key, VParamListener& listener) = 0;
    virtual void removeVParamListener(const VParamKey& key, VParamListener& listener) = 0;

protected:
    AppSettingsManager() = default;
    AppSettingsManager(const AppSettingsManager&) = default;
    AppSettingsManager& operator=(const AppSettingsManager&) = default;
};

class AppModelServices {
public:
    // The application's single settings manager (a StubAppSettingsManager until one is installed).
    static AppSettingsManager& getAppSettingsManager();
    // Installs the settings manager; null puts back a fresh stub.
    static void setAppSettingsManager(std::shared_ptr<AppSettingsManager> manager);
};
