#include "Utils/Model/Services/StubAppSettingsManager.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Services/ModelFramework.h"
#include "Utils/Model/VParam/AbstractParam.h"
#include "Utils/Model/VParam/AbstractParamInfo.h"
#include "Utils/Model/VParam/BaseIntegerParam.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/TParam.h"
#include "Utils/Model/VParam/VParam.h"

#include <mutex>

struct StubAppSettingsManager::Setting {
    bool isClass = false;
    int scope = 0;
    const AbstractParamInfo* info = nullptr;
    std::unique_ptr<AbstractParam> param;
    // A value set for a key whose parameter cannot hold it (or that has none).
    std::optional<std::int32_t> integerValue;

    VParam* valueParam() const { return dynamic_cast<VParam*>(param.get()); }
};

namespace {

std::mutex& servicesLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<AppSettingsManager>& installedManager() {
    static std::shared_ptr<AppSettingsManager> manager;
    return manager;
}

std::shared_ptr<AppSettingsManager>& standIn() {
    static std::shared_ptr<AppSettingsManager> manager;
    return manager;
}

}  // namespace

// In this order: the manager installed here, the running program's own (through its model
// framework), else the in-memory stand-in.
AppSettingsManager& AppModelServices::getAppSettingsManager() {
    {
        std::lock_guard<std::mutex> guard(servicesLock());
        if (const std::shared_ptr<AppSettingsManager>& manager = installedManager(); manager != nullptr) {
            return *manager;
        }
    }
    // Asked without the lock: the program's framework may use these services itself.
    if (ModelFramework* framework = getModelFrameworkPtr()) {
        return framework->getAppSettingsManager();
    }
    std::lock_guard<std::mutex> guard(servicesLock());
    std::shared_ptr<AppSettingsManager>& manager = standIn();
    if (manager == nullptr) {
        manager = std::make_shared<StubAppSettingsManager>();
    }
    return *manager;
}

void AppModelServices::setAppSettingsManager(std::shared_ptr<AppSettingsManager> manager) {
    std::lock_guard<std::mutex> guard(servicesLock());
    installedManager() = std::move(manager);
}

StubAppSettingsManager::StubAppSettingsManager() = default;
StubAppSettingsManager::~StubAppSettingsManager() = default;

StubAppSettingsManager::Setting* StubAppSettingsManager::find(const VParamKey& key) const {
    const auto it = m_settings.find(key);
    return it != m_settings.end() ? it->second.get() : nullptr;
}

bool StubAppSettingsManager::hasSetting(const VParamKey& key) const {
    return m_settings.count(key) != 0;
}

void StubAppSettingsManager::addSettingsClass(const VParamKey& key) {
    auto& setting = m_settings[key];
    if (setting == nullptr) {
        setting = std::make_unique<Setting>();
    }
    setting->isClass = true;
}

void StubAppSettingsManager::setIntegerSetting(const VParamKey& key, std::int32_t value) {
    auto& setting = m_settings[key];
    if (setting == nullptr) {
        setting = std::make_unique<Setting>();
    }
    if (auto* typed = dynamic_cast<TParam<int>*>(setting->param.get())) {
        // The parameter keeps the value and tells its listeners, as in the real tree.
        setting->integerValue.reset();
        typed->setValue(value, true);
        return;
    }
    setting->integerValue = value;
}

std::optional<int> StubAppSettingsManager::getRecordedScope(const VParamKey& key) const {
    const auto it = m_settings.find(key);
    if (it == m_settings.end() || it->second->scope == 0) {
        return std::nullopt;
    }
    return it->second->scope;
}

void StubAppSettingsManager::addChildAppSetting(const AbstractParamInfo& settingInfo, const VParamKey& parentKey, int scope) {
    Setting* parent = find(parentKey);
    if (parent == nullptr || !parent->isClass) {
        VAssertDoAssertion(u"AppSettingsManager::addChildAppSetting", __LINE__, "pParentInfo != NULL");
        return;
    }
    VParamKey newSettingKey = parentKey;
    newSettingKey.addLevel(settingInfo.getId());
    if (find(newSettingKey) != nullptr) {
        VAssertDoAssertion(u"AppSettingsManager::addChildAppSetting", __LINE__,
                           "getParamInfoByKey(newSettingKey) == NULL");
        return;
    }
    auto setting = std::make_unique<Setting>();
    setting->info = &settingInfo;
    setting->param = settingInfo.createAbsParam();
    if (scope != 0 && scope != parent->scope) {
        setting->scope = scope;
    }
    m_settings.emplace(newSettingKey, std::move(setting));
}

std::int32_t StubAppSettingsManager::getIntegerSetting(const VParamKey& key) {
    Setting* setting = find(key);
    if (setting != nullptr && setting->integerValue.has_value()) {
        return *setting->integerValue;
    }
    const auto* integerParam = setting != nullptr ? dynamic_cast<const BaseIntegerParam*>(setting->param.get()) : nullptr;
    if (integerParam == nullptr) {
        VAssertDoAssertion(u"AppSettingsManager::getIntegerSetting", __LINE__, "pIntegerParam != NULL");
        return 0;
    }
    if (setting->valueParam() != nullptr && setting->valueParam()->isEmpty()) {
        VAssertDoAssertion(u"AppSettingsManager::getIntegerSetting", __LINE__, "!isEmpty()");
        return 0;
    }
    return integerParam->getValueAsLong();
}

InternationalString StubAppSettingsManager::getStringSetting(const VParamKey& key) {
    Setting* setting = find(key);
    const auto* stringParam = setting != nullptr ? dynamic_cast<const StringParam*>(setting->param.get()) : nullptr;
    if (stringParam == nullptr) {
        VAssertDoAssertion(u"AppSettingsManager::getStringSetting", __LINE__, "pStringParam != NULL");
        return InternationalString();
    }
    if (stringParam->isEmpty()) {
        VAssertDoAssertion(u"AppSettingsManager::getStringSetting", __LINE__, "!isEmpty()");
        return InternationalString();
    }
    return stringParam->getValue();
}

void StubAppSettingsManager::setStringSetting(const VParamKey& key, const char16_t* text) {
    Setting* setting = find(key);
    if (setting == nullptr || setting->valueParam() == nullptr) {
        VAssertDoAssertion(u"AppSettingsManager::setStringSetting", __LINE__, "pParam != NULL");
        return;
    }
    setting->valueParam()->fromString(text != nullptr ? text : u"");
}

AbstractParam* StubAppSettingsManager::getEditableParam(const VParamKey& key) {
    Setting* setting = find(key);
    return setting != nullptr ? setting->param.get() : nullptr;
}

const AbstractParam* StubAppSettingsManager::getParam(const VParamKey& key) const {
    const Setting* setting = find(key);
    return setting != nullptr ? setting->param.get() : nullptr;
}

void StubAppSettingsManager::addVParamListener(const VParamKey& key, VParamListener& listener) {
    Setting* setting = find(key);
    if (setting == nullptr || setting->valueParam() == nullptr) {
        VAssertDoAssertion(u"AppSettingsManager::addVParamListener", __LINE__, "pParam != NULL");
        return;
    }
    setting->valueParam()->addVParamListener(listener);
}

void StubAppSettingsManager::removeVParamListener(const VParamKey& key, VParamListener& listener) {
    Setting* setting = find(key);
    if (setting == nullptr || setting->valueParam() == nullptr) {
        VAssertDoAssertion(u"AppSettingsManager::removeVParamListener", __LINE__, "pParam != NULL");
        return;
    }
    setting->valueParam()->removeVParamListener(listener);
}
