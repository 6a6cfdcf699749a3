#include "Utils/Model/Users/UserManager.h"
#include "Utils/Model/Users/UserManagerLog.h"

#include "Utils/Model/Users/UserManagerListener.h"
#include "Utils/Model/Services/AppSettingsManager.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Security/AccessLevels.h"
#include "Utils/Model/Security/PasswordDigest.h"
#include "Utils/Model/Security/SecurityPassword.h"
#include "Utils/Model/Security/SettingsSaver.h"
#include "Utils/Model/Services/ClientServices.h"
#include "Utils/Model/Services/DefaultClientServices.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/Key128BitParam.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kAdministratorText = 33534;
constexpr int kUserText = 33533;
constexpr std::uint32_t kUnableToSaveText = 1127;

}  // namespace

namespace {

// The settings tree keeps the descriptions of its settings for the life of the process,
// beyond any one manager instance.
const std::vector<const AbstractParamInfo*>& settingInfos() {
    static const Key128BitParamInfo userData(UserManager::userDataId, 0, 0, u"UserData", false, false);
    static const IntegerParamInfo userHashType(UserManager::userHashTypeId, 1, 0, 0, u"UserHashType", false, false,
                                               std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max());
    static const InitialStringParamInfo defaultPassword(UserManager::defaultPasswordId,
                                                        SecurityPassword::DEFAULT_PASSWORD, 0, 0, u"DefaultPassword",
                                                        false, false);
    static const InitialStringParamInfo recoverySecret(UserManager::recoverySecretId,
                                                       InternationalString::fromAscii(
                                                           QuoteCodeEncryptor::defaultIssuingSecret)
                                                           .c_str(),
                                                       0, 0, u"RecoveryIssuingSecret", false, false);
    static const std::vector<const AbstractParamInfo*> infos{&userData, &userHashType, &defaultPassword,
                                                             &recoverySecret};
    return infos;
}

}  // namespace

UserManager::UserManager() {
    // Made now, so that the first unknown name at logon costs what any other name costs.
    PasswordDigest::prepareDecoy();
    AppSettingsManager& settings = AppModelServices::getAppSettingsManager();
    const VParamKey group(settingsGroupId);
    for (const AbstractParamInfo* info : settingInfos()) {
        if (settings.getParam(VParamKey{settingsGroupId, info->getId()}) == nullptr) {
            settings.addChildAppSetting(*info, group, 0);
        }
    }
    // The data checks, the built-in accounts' password and the recovery issuers' secret are
    // for this user's eyes only, like the accounts file and its key.
    for (const std::uint16_t id : {userDataId, defaultPasswordId, recoverySecretId}) {
        SettingsSaver::keepPrivate(VParamKey{settingsGroupId, id});
    }
}

UserManager::~UserManager() {
    if (!m_listeners.empty()) {
        VAssertDoAssertion(u"UserManager::~UserManager", __LINE__, "m_listeners.empty()");
    }
}

std::unique_ptr<UserAccount> UserManager::createAccount() const { return std::make_unique<UserAccount>(m_classInfo); }

bool UserManager::requireInitialised(const char16_t* function, int line) const {
    if (!m_initialised) {
        VAssertDoAssertion(function, line, "m_initialised");
        return false;
    }
    return true;
}

void UserManager::notifyListeners(const std::function<void(UserManagerListener&)>& notify) {
    m_listeners.notify(notify, u"UserManager::notifyListeners", __LINE__);
}

void UserManager::addListener(UserManagerListener& listener) {
    m_listeners.add(listener, u"UserManager::addListener", __LINE__);
}

void UserManager::removeListener(UserManagerListener& listener) {
    m_listeners.remove(listener, u"UserManager::removeListener", __LINE__);
}

bool UserManager::addNewUser(std::unique_ptr<UserAccount> account) {
    if (account == nullptr) {
        addUser(nullptr);
        return false;
    }
    const InternationalString id = account->getUserId();
    // Accounts added from outside are ordinary ones: they may neither replace a built-in
    // account nor be one; the number they carry means nothing here.
    if (isSystemDefinedAccount(*account) || isReservedName(id)) {
        userManagerLogger()->logVARGS(VLogger::Warn, u"UserManager::addNewUser", __LINE__, u"User ID: %s already exists.", id);
        return false;
    }
    addUserAs(std::move(account), takeOrdinaryUniqueId());
    if (!save()) {
        return false;
    }
    notifyListeners([&](UserManagerListener& l) { l.newUserCreated(id.c_str()); });
    return true;
}

bool UserManager::deleteUser(const InternationalString& id) {
    if (!requireInitialised(u"UserManager::deleteUser", __LINE__)) {
        return false;
    }
    const auto it =
        std::find_if(m_accounts.begin(), m_accounts.end(), [&](const auto& account) { return *account == id.c_str(); });
    if (it == m_accounts.end()) {
        VAssertDoAssertion(u"UserManager::deleteUser", __LINE__, "pAccount != NULL");
        userManagerLogger()->logImmutable(VLogger::Warn, u"UserManager::deleteUser", __LINE__, u"User doesn't exist.");
        return false;
    }
    // Without the no-one account nobody could be logged off, and without the designer
    // nobody could reach its level: the built-in accounts stay.
    if (isSystemDefinedAccount(**it)) {
        userManagerLogger()->logVARGS(VLogger::Warn, u"UserManager::deleteUser", __LINE__,
                           u"User ID: %s is built in and cannot be deleted.", id);
        return false;
    }
    deleteAccount(it, id);
    return true;
}

void UserManager::deleteAccount(std::vector<std::unique_ptr<UserAccount>>::iterator it, const InternationalString& id) {
    m_identities.erase(it->get());
    m_accounts.erase(it);
    save();
    notifyListeners([&](UserManagerListener& l) { l.userDeleted(id.c_str()); });
    userManagerLogger()->logVARGS(VLogger::Info, u"UserManager::deleteUser", __LINE__, u"Deleted user ID: %s", id);
}

void UserManager::updateUserAccountPassword(UserAccount& account, InternationalString& password) {
    account.setPassword(password);
    account.clearForcePasswordChangeFlag();
    save();
    const InternationalString id = account.getUserId();
    notifyListeners([&](UserManagerListener& l) { l.userPasswordChanged(id.c_str()); });
}

UserAccount* UserManager::findUser(const InternationalString& id) const {
    for (const auto& account : m_accounts) {
        if (*account == id.c_str()) {
            return account.get();
        }
    }
    return nullptr;
}

void UserManager::replacePasswordDigest(UserAccount& account, const InternationalString& password) {
    InternationalString copy = password;
    account.setPassword(copy);
    save();
}

UserAccount* UserManager::getUser(const InternationalString& id) {
    UserAccount* account = findUser(id);
    if (account == nullptr) {
        userManagerLogger()->logVARGS(VLogger::Info, u"UserManager::getUser", __LINE__, u"Unable to find user ID: %s", id);
    }
    return account;
}

const UserAccount* UserManager::getUser(const InternationalString& id) const {
    requireInitialised(u"UserManager::getUser", __LINE__);
    return findUser(id);
}

std::vector<InternationalString> UserManager::getUserIds() const {
    requireInitialised(u"UserManager::getUserIds", __LINE__);
    std::vector<InternationalString> ids;
    for (const auto& account : m_accounts) {
        ids.push_back(account->getUserId());
    }
    return ids;
}

std::vector<const UserAccount*> UserManager::getAccounts() const {
    std::vector<const UserAccount*> accounts;
    for (const auto& account : m_accounts) {
        accounts.push_back(account.get());
    }
    return accounts;
}

UserAccount* UserManager::getNooneAccount() const { return findUserByUniqueId(UserAccount::NooneUniqueId); }

UserAccount* UserManager::getDesignerAccount() const { return findUserByUniqueId(UserAccount::DesignerUniqueId); }

InternationalString UserManager::getNullAccountId() const {
    requireInitialised(u"UserManager::getNullAccountId", __LINE__);
    return loadStringFromResourceId(BuiltInAccountTexts::nooneName);
}

InternationalString UserManager::getDesignerAccountId() const {
    requireInitialised(u"UserManager::getDesignerAccountId", __LINE__);
    return loadStringFromResourceId(BuiltInAccountTexts::designerName);
}

bool UserManager::isSystemDefinedAccount(const InternationalString& id) const {
    return id == loadStringFromResourceId(BuiltInAccountTexts::designerName) || id == loadStringFromResourceId(BuiltInAccountTexts::nooneName);
}

void UserManager::setNextLogonTime(std::int64_t utcSeconds) {
    m_retryTime = utcSeconds;
    save();
}

void UserManager::lockOut(UserAccount* account, const InternationalString& typedName, std::int64_t retryTime) {
    if (account != nullptr) {
        account->setFailedLogons(0);
    } else {
        m_failedLogonNames.clear(typedName);
    }
    m_retryTime = retryTime;
    save();
}

int UserManager::recordFailedLogon(UserAccount& account) {
    const int count = std::min(account.getFailedLogons() + 1, 1000);
    account.setFailedLogons(count);
    save();
    return count;
}

void UserManager::clearFailedLogons(UserAccount& account) {
    if (account.getFailedLogons() != 0) {
        account.setFailedLogons(0);
        save();
    }
}

int UserManager::recordFailedLogonOfUnknownName(const InternationalString& name) {
    const int count = m_failedLogonNames.record(name);
    save();
    return count;
}

void UserManager::clearFailedLogonsOfUnknownName(const InternationalString& name) {
    if (m_failedLogonNames.count(name) != 0) {
        m_failedLogonNames.clear(name);
        save();
    }
}

// The text of a string setting of the per-computer group, or the built-in value when the
// setting is missing or empty.
InternationalString UserManager::getTextSetting(std::uint16_t id, const InternationalString& builtIn) {
    const auto* pParam =
        dynamic_cast<const StringParam*>(AppModelServices::getAppSettingsManager().getParam(VParamKey{settingsGroupId, id}));
    if (pParam == nullptr || pParam->toString().empty()) {
        return builtIn;
    }
    return pParam->toString();
}

InternationalString UserManager::getDefaultPassword() const {
    return getTextSetting(defaultPasswordId, InternationalString(SecurityPassword::DEFAULT_PASSWORD));
}

std::string UserManager::getRecoveryIssuingSecret() const {
    InternationalString text =
        getTextSetting(recoverySecretId, InternationalString::fromAscii(QuoteCodeEncryptor::defaultIssuingSecret));
    std::string secret = text.toUtf8();
    PasswordDigest::wipe(text.data(), text.size() * sizeof(char16_t));
    return secret;
}

// ---- built-in accounts --------------------------------------------------------------

void UserManager::deleteAccountsWithUniqueId(int uniqueId) {
    for (;;) {
        const auto it = std::find_if(m_accounts.begin(), m_accounts.end(), [&](const auto& account) {
            const HeldIdentity* identity = identityOf(*account);
            return identity != nullptr && identity->uniqueId == uniqueId;
        });
        if (it == m_accounts.end()) {
            return;
        }
        const InternationalString id = (*it)->getUserId();
        deleteAccount(it, id);
    }
}

bool UserManager::createDesignerAccount() {
    deleteAccountsWithUniqueId(UserAccount::DesignerUniqueId);
    auto account = createAccount();
    account->setParameter(UserAccount::UniqueID, UserAccount::DesignerUniqueId);
    updateDesignAccount(*account);
    account->setAccessLevel(AccessLevels::Designer);
    InternationalString password = getDefaultPassword();
    account->setPassword(password);
    account->changePasswordAtNextLogon(true);
    addUser(std::move(account));
    return true;
}

bool UserManager::createNullAccount() {
    deleteAccountsWithUniqueId(UserAccount::NooneUniqueId);
    auto account = createAccount();
    account->setParameter(UserAccount::UniqueID, UserAccount::NooneUniqueId);
    InternationalString password = getDefaultPassword();
    account->setPassword(password);
    account->setAccessLevel(UserAccountClassInfo::NoAccessLevelValue);
    account->setPredefinedPINsLevel(UserAccountClassInfo::NoAccessLevelValue);
    account->changePasswordAtNextLogon(true);
    updateNullAccount(*account);
    addUser(std::move(account));
    return true;
}

bool UserManager::createStandardUserAccount(int textNumber, int level) {
    const InternationalString name = loadStringFromResourceId(textNumber);
    if (const UserAccount* existing = findUser(name); existing != nullptr && !isSystemDefinedAccount(*existing)) {
        deleteUser(name);
    }
    auto account = createAccount();
    account->setParameter(UserAccount::UserId, name);
    account->setParameter(UserAccount::FullName, name);
    InternationalString password = getDefaultPassword();
    account->setPassword(password);
    account->changePasswordAtNextLogon(true);
    account->setAccessLevel(level);
    account->setPredefinedPINsLevel(level);
    addUser(std::move(account));
    userManagerLogger()->logVARGS(VLogger::Info, u"UserManager::createStandardUserAccount", __LINE__,
                       u"Create Standard User Account - Name ID: %d AccessLevel: %d", textNumber, level);
    return true;
}

bool UserManager::createDefaultAccounts() {
    createDesignerAccount();
    createStandardUserAccount(kAdministratorText, AccessLevels::Administrator);
    createStandardUserAccount(kUserText, AccessLevels::User);
    createNullAccount();
    if (!save()) {
        DefaultClientServices::reportIssue(kUnableToSaveText, ClientServices::Error, false);
        userManagerLogger()->logImmutable(VLogger::Warn, u"UserManager::createDefaultAccounts", __LINE__,
                               u"Unable to save account file.");
        return false;
    }
    return true;
}

bool UserManager::applyTextsOfBuiltIn(UserAccount& account, int uniqueId) {
    return uniqueId == UserAccount::DesignerUniqueId ? updateDesignAccount(account) : updateNullAccount(account);
}

bool UserManager::applyBuiltInTexts(UserAccount& account, int nameText, int detailsText) {
    bool changed = account.setParameter(UserAccount::UserId, loadStringFromResourceId(nameText));
    changed = account.setParameter(UserAccount::Details, loadStringFromResourceId(detailsText)) || changed;
    changed = account.setParameter(UserAccount::FullName, loadStringFromResourceId(nameText)) || changed;
    if (changed) {
        removeAnyConflicts(account);
        if (const auto held = m_identities.find(&account); held != m_identities.end()) {
            held->second.name = account.getUserId();
        }
    }
    return changed;
}

bool UserManager::updateDesignAccount(UserAccount& account) {
    return applyBuiltInTexts(account, BuiltInAccountTexts::designerName, BuiltInAccountTexts::designerDetails);
}

bool UserManager::updateNullAccount(UserAccount& account) {
    return applyBuiltInTexts(account, BuiltInAccountTexts::nooneName, BuiltInAccountTexts::nooneDetails);
}

void UserManager::removeAnyConflicts(const UserAccount& keep) {
    const InternationalString name = keep.getUserId();
    // Only ordinary accounts give way: the other built-in account may carry this name from
    // an earlier language, and it is renamed in its own turn (and still held by callers).
    removeAccountsIf([&](const UserAccount& account) {
        return &account != &keep && !isSystemDefinedAccount(account) && account == name.c_str();
    });
}

bool UserManager::updateDefaultAccounts() {
    UserAccount* pDesignerAccount = getDesignerAccount();
    UserAccount* pNooneAccount = getNooneAccount();
    if (pDesignerAccount == nullptr || pNooneAccount == nullptr) {
        VAssertDoAssertion(u"UserManager::updateDefaultAccounts", __LINE__,
                           "NULL != pDesignerAccount && NULL != pNooneAccount");
        return false;
    }
    const bool designerChanged = updateDesignAccount(*pDesignerAccount);
    const bool nooneChanged = updateNullAccount(*pNooneAccount);
    return designerChanged || nooneChanged;
}

bool UserManager::defaultAccountsExist() const { return getDesignerAccount() != nullptr && getNooneAccount() != nullptr; }

void UserManager::deleteAllAccounts() {
    m_accounts.clear();
    m_identities.clear();
}

void UserManager::initialiseWithNullAccount() {
    deleteAllAccounts();
    createNullAccount();
}
