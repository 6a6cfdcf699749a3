#pragma once

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/VParamKey.h"

#include <cstdint>
#include <memory>

class AbstractParam;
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
    // Sets the integer value of the setting's parameter; its listeners are told.
    virtual void setIntegerSetting(const VParamKey& key, std::int32_t value) = 0;
    // The text of the setting's string parameter; empty with a report when there is none.
    virtual InternationalString getStringSetting(const VParamKey& key) = 0;
    // Reads the text into the setting's parameter (its fromString); its listeners are told.
    virtual void setStringSetting(const VParamKey& key, const char16_t* text) = 0;
    // The setting's parameter, or null when the key has none.
    virtual AbstractParam* getEditableParam(const VParamKey& key) = 0;
    virtual const AbstractParam* getParam(const VParamKey& key) const = 0;
    // Listeners of the setting's parameter, called after each change of its value.
    virtual void addVParamListener(const VParamKey& key, VParamListener& listener) = 0;
    virtual void removeVParamListener(const VParamKey& key, VParamListener& listener) = 0;

protected:
    AppSettingsManager() = default;
    AppSettingsManager(const AppSettingsManager&) = default;
    AppSettingsManager& operator=(const AppSettingsManager&) = default;
};

// AppModelServices (getAppSettingsManager, setAppSettingsManager and the other model services).
#include "Utils/Model/Services/AppModelServices.h"
