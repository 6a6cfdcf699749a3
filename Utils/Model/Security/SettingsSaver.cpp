#include "Utils/Model/Security/SettingsSaver.h"

#include "Utils/Model/AppSettings/AppSettingsTree.h"
#include "Utils/Model/Services/AppSettingsManager.h"

#include <mutex>

namespace {
std::mutex& saverLock() {
    static std::mutex lock;
    return lock;
}
SettingsSaver::SaveFunction& saver() {
    static SettingsSaver::SaveFunction function;
    return function;
}
}  // namespace

void SettingsSaver::setSaveFunction(SaveFunction save) {
    std::lock_guard<std::mutex> guard(saverLock());
    saver() = std::move(save);
}

bool SettingsSaver::saveSettingChanges() {
    SaveFunction function;
    {
        std::lock_guard<std::mutex> guard(saverLock());
        function = saver();
    }
    if (function) {
        function();
        return true;
    }
    if (auto* tree = dynamic_cast<AppSettingsTree*>(&AppModelServices::getAppSettingsManager())) {
        return tree->saveSettingChanges();
    }
    return true;
}

void SettingsSaver::keepPrivate(const VParamKey& key) {
    if (auto* tree = dynamic_cast<AppSettingsTree*>(&AppModelServices::getAppSettingsManager())) {
        tree->keepSettingPrivate(key);
    }
}
