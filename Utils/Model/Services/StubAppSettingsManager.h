#pragma once

#include "Utils/Model/Services/AppSettingsManager.h"

#include <map>
#include <memory>
#include <optional>

class AbstractParam;

// An in-memory settings tree for tests and for processes without application settings:
// settings classes are declared with addSettingsClass, settings added below them get a
// parameter of their own (made by their info, so they start at its initial value), and
// setIntegerSetting sets an integer parameter's value (its listeners are told) or, for a
// key without one, keeps the value itself.
// It reports misuse with the same assertions as the real settings manager.
class StubAppSettingsManager : public AppSettingsManager {
public:
    StubAppSettingsManager();
    ~StubAppSettingsManager() override;

    // Declares a settings class that settings can be added to.
    void addSettingsClass(const VParamKey& key);
    // The scope recorded for a key, when one differs from its parent's.
    std::optional<int> getRecordedScope(const VParamKey& key) const;
    bool hasSetting(const VParamKey& key) const;

    void addChildAppSetting(const AbstractParamInfo& settingInfo, const VParamKey& parentKey, int scope) override;
    std::int32_t getIntegerSetting(const VParamKey& key) override;
    // Sets an integer setting; the listeners of its parameter are told.
    void setIntegerSetting(const VParamKey& key, std::int32_t value) override;
    InternationalString getStringSetting(const VParamKey& key) override;
    void setStringSetting(const VParamKey& key, const char16_t* text) override;
    AbstractParam* getEditableParam(const VParamKey& key) override;
    const AbstractParam* getParam(const VParamKey& key) const override;
    void addVParamListener(const VParamKey& key, VParamListener& listener) override;
    void removeVParamListener(const VParamKey& key, VParamListener& listener) override;

private:
    struct Setting;
    Setting* find(const VParamKey& key) const;

    std::map<VParamKey, std::unique_ptr<Setting>> m_settings;
};
