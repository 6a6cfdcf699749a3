#include "Utils/Model/Users/AccountsDataCheck.h"

#include "Utils/Model/Users/UserManager.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Security/PasswordDigest.h"
#include "Utils/Model/Security/SettingsSaver.h"
#include "Utils/Model/Services/AppSettingsManager.h"
#include "Utils/Model/VParam/BaseIntegerParam.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/Key128BitParam.h"

namespace {

constexpr std::size_t kCheckBytes = 32;

VParamKey settingKey(std::uint16_t id) { return VParamKey{UserManager::settingsGroupId, id}; }

// The check of a file being put in place is declared when first needed (where the
// manager's own settings are), so a stored one is read back with it.
void declareNextCheck() {
    AppSettingsManager& settings = AppModelServices::getAppSettingsManager();
    if (settings.getParam(settingKey(UserManager::userDataNextId)) != nullptr ||
        settings.getParam(settingKey(UserManager::userDataId)) == nullptr) {
        return;
    }
    static const Key128BitParamInfo info(UserManager::userDataNextId, 0, 0, u"UserDataNext", false, false);
    settings.addChildAppSetting(info, VParamKey(UserManager::settingsGroupId), 0);
    SettingsSaver::keepPrivate(settingKey(UserManager::userDataNextId));
}

const Key128BitParam* checkParam(std::uint16_t id) {
    if (id == UserManager::userDataNextId) {
        declareNextCheck();
    }
    return dynamic_cast<const Key128BitParam*>(AppModelServices::getAppSettingsManager().getParam(settingKey(id)));
}

Key128BitParam* editableCheckParam(std::uint16_t id, const char16_t* function, int line) {
    if (id == UserManager::userDataNextId) {
        declareNextCheck();
    }
    auto* param =
        dynamic_cast<Key128BitParam*>(AppModelServices::getAppSettingsManager().getEditableParam(settingKey(id)));
    if (param == nullptr) {
        VAssertDoAssertion(function, line, "pKey128BitParam != NULL");
    }
    return param;
}

bool equalChecks(const AccountsDataCheck::Bytes& stored, const AccountsDataCheck::Bytes& computed) {
    // Stored bytes shorter than a check compare as if filled with zeros, so an empty
    // setting never matches a real check.
    if (computed.size() != kCheckBytes) {
        return false;
    }
    AccountsDataCheck::Bytes padded = stored;
    padded.resize(kCheckBytes, 0);
    return PasswordDigest::constantTimeEqual(padded.data(), computed.data(), kCheckBytes);
}

}  // namespace

AccountsDataCheck::Stored AccountsDataCheck::read() {
    Stored stored;
    const Key128BitParam* current = checkParam(UserManager::userDataId);
    const Key128BitParam* next = checkParam(UserManager::userDataNextId);
    stored.declared = current != nullptr;
    if (current != nullptr) {
        stored.current = current->getBytes();
    }
    if (next != nullptr) {
        stored.next = next->getBytes();
    }
    const auto* type = dynamic_cast<const BaseIntegerParam*>(
        AppModelServices::getAppSettingsManager().getParam(settingKey(UserManager::userHashTypeId)));
    if (type != nullptr && type->getValueAsLong() == static_cast<std::int32_t>(HashType::HmacSha256)) {
        stored.currentType = HashType::HmacSha256;
    }
    return stored;
}

AccountsDataCheck::Match AccountsDataCheck::match(const Stored& stored, const Bytes& computed, HashType type) {
    if (type == stored.currentType && equalChecks(stored.current, computed)) {
        return Match::current;
    }
    if (type == HashType::HmacSha256 && !stored.next.empty() && equalChecks(stored.next, computed)) {
        return Match::next;
    }
    return Match::none;
}

bool AccountsDataCheck::beginSwitch(const Bytes& next) {
    Key128BitParam* param =
        editableCheckParam(UserManager::userDataNextId, u"AccountsDataCheck::beginSwitch", __LINE__);
    if (param == nullptr) {
        return false;
    }
    param->setBytes(next);
    return SettingsSaver::saveSettingChanges();
}

bool AccountsDataCheck::completeSwitch(const Bytes& check) {
    const char16_t* const function = u"AccountsDataCheck::completeSwitch";
    Key128BitParam* current = editableCheckParam(UserManager::userDataId, function, __LINE__);
    Key128BitParam* next = editableCheckParam(UserManager::userDataNextId, function, __LINE__);
    auto* type = dynamic_cast<IntegerParam*>(
        AppModelServices::getAppSettingsManager().getEditableParam(settingKey(UserManager::userHashTypeId)));
    if (type == nullptr) {
        VAssertDoAssertion(u"AccountsDataCheck::completeSwitch", __LINE__, "pUserHashType != NULL");
    }
    if (current == nullptr || next == nullptr || type == nullptr) {
        return false;
    }
    // All three change in memory before the one write, which carries them together.
    current->setBytes(check);
    type->setValue(static_cast<std::int32_t>(HashType::HmacSha256), true);
    next->clear();
    return SettingsSaver::saveSettingChanges();
}

bool AccountsDataCheck::forgetNext() {
    const Key128BitParam* stored = checkParam(UserManager::userDataNextId);
    if (stored == nullptr || stored->getBytes().empty()) {
        return true;
    }
    Key128BitParam* next = editableCheckParam(UserManager::userDataNextId, u"AccountsDataCheck::forgetNext", __LINE__);
    if (next == nullptr) {
        return false;
    }
    next->clear();
    return SettingsSaver::saveSettingChanges();
}
