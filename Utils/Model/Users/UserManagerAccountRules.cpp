// The rules every account the manager holds keeps, on every path an account takes: adding,
// loading and updating. The manager knows each account by the number it gave it, never by
// what the account's own parameters say, since those can be edited in place.
#include "Utils/Model/Users/UserManager.h"
#include "Utils/Model/Users/UserManagerLog.h"

#include "Utils/Model/Users/UserManagerListener.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Security/AccessLevels.h"

#include <algorithm>
#include <limits>

namespace {

bool isBuiltInUniqueId(int uniqueId) {
    return uniqueId == UserAccount::DesignerUniqueId || uniqueId == UserAccount::NooneUniqueId;
}

}  // namespace

// ---- numbers --------------------------------------------------------------------------

const UserManager::HeldIdentity* UserManager::identityOf(const UserAccount& account) const {
    const auto held = m_identities.find(&account);
    return held != m_identities.end() ? &held->second : nullptr;
}

UserAccount* UserManager::findUserByUniqueId(int uniqueId) const {
    for (const auto& account : m_accounts) {
        const HeldIdentity* identity = identityOf(*account);
        if (identity != nullptr && identity->uniqueId == uniqueId) {
            return account.get();
        }
    }
    return nullptr;
}

std::optional<int> UserManager::getUniqueIdOf(const UserAccount& account) const {
    const HeldIdentity* identity = identityOf(account);
    return identity != nullptr ? std::optional<int>(identity->uniqueId) : std::nullopt;
}

bool UserManager::isSystemDefinedAccount(const UserAccount& account) const {
    return getUniqueIdOf(account).value_or(account.getUniqueId()) < 0;
}

int UserManager::takeOrdinaryUniqueId() {
    if (m_nextOrdinaryUniqueId <= std::numeric_limits<int>::max()) {
        return static_cast<int>(m_nextOrdinaryUniqueId++);
    }
    // Only a file that already held the highest number gets here: the lowest free number
    // is then the best there is.
    int free = 0;
    while (findUserByUniqueId(free) != nullptr) {
        ++free;
    }
    return free;
}

// A built-in number stays with the first account that claims it; an ordinary number stays
// with its account while it is above every number handed out so far, so that no number is
// handed out twice (a session of a deleted account must never pass to a new one). Every
// other account takes the next number.
int UserManager::uniqueIdForClaim(int claimed) {
    if (isBuiltInUniqueId(claimed)) {
        return findUserByUniqueId(claimed) == nullptr ? claimed : takeOrdinaryUniqueId();
    }
    if (claimed >= 0 && claimed >= m_nextOrdinaryUniqueId) {
        m_nextOrdinaryUniqueId = std::int64_t{claimed} + 1;
        return claimed;
    }
    return takeOrdinaryUniqueId();
}

// ---- adding ---------------------------------------------------------------------------

void UserManager::addUser(std::unique_ptr<UserAccount> account) {
    if (account == nullptr) {
        VAssertDoAssertion(u"UserManager::addUser", __LINE__, "pAccount != NULL");
        userManagerLogger()->logImmutable(VLogger::Warn, u"UserManager::addUser", __LINE__, u"Invalid User Account.");
        return;
    }
    const int uniqueId = uniqueIdForClaim(account->getUniqueId());
    addUserAs(std::move(account), uniqueId);
}

void UserManager::addUserAs(std::unique_ptr<UserAccount> account, int uniqueId) {
    const InternationalString id = account->getUserId();
    const auto existing = std::find_if(m_accounts.begin(), m_accounts.end(),
                                       [&](const auto& other) { return *other == id.c_str(); });
    if (existing != m_accounts.end()) {
        VAssertDoAssertion(u"UserManager::addUser", __LINE__, "getUser(id) == NULL");
        userManagerLogger()->logVARGS(VLogger::Warn, u"UserManager::addUser", __LINE__, u"User ID: %s already exists.", id);
        // The later of two ordinary accounts of one name wins; a built-in account never
        // gives way to an ordinary one (it would be gone at the next start), nor to the other
        // built-in account (whose name follows the language texts again).
        if (isSystemDefinedAccount(**existing)) {
            if (!isBuiltInUniqueId(uniqueId)) {
                return;
            }
        } else {
            m_identities.erase(existing->get());
            m_accounts.erase(existing);
        }
    }
    enforceNumberAndLevel(*account, uniqueId);
    m_identities[account.get()] = HeldIdentity{uniqueId, id};
    m_accounts.push_back(std::move(account));
}

void UserManager::removeAccountsIf(const std::function<bool(const UserAccount&)>& condition) {
    std::erase_if(m_accounts, [&](const auto& account) {
        if (!condition(*account)) {
            return false;
        }
        m_identities.erase(account.get());
        return true;
    });
}

// ---- levels and names -----------------------------------------------------------------

bool UserManager::enforceNumberAndLevel(UserAccount& account, int uniqueId) {
    bool changed = false;
    if (account.getUniqueId() != uniqueId) {
        account.setParameter(UserAccount::UniqueID, uniqueId);
        changed = true;
    }
    int level = account.getAccessLevel();
    if (uniqueId == UserAccount::DesignerUniqueId) {
        level = AccessLevels::Designer;
    } else if (uniqueId == UserAccount::NooneUniqueId) {
        level = UserAccountClassInfo::NoAccessLevelValue;
    } else if (level >= AccessLevels::Designer) {
        level = UserAccountClassInfo::NoAccessLevelValue;  // no ordinary account may be a designer
    }
    if (account.getAccessLevel() != level) {
        account.setAccessLevel(level);
        changed = true;
    }
    return changed;
}

bool UserManager::isReservedName(const InternationalString& name) const {
    if (name.empty()) {
        return true;
    }
    for (const int uniqueId : {UserAccount::DesignerUniqueId, UserAccount::NooneUniqueId}) {
        const UserAccount* builtIn = findUserByUniqueId(uniqueId);
        if ((builtIn != nullptr && *builtIn == name.c_str()) ||
            UserAccount::namesMatch(name, UserAccount::builtInEncodingName(uniqueId))) {
            return true;
        }
    }
    return UserAccount::namesMatch(name, loadStringFromResourceId(BuiltInAccountTexts::designerName)) ||
           UserAccount::namesMatch(name, loadStringFromResourceId(BuiltInAccountTexts::nooneName));
}

bool UserManager::isNameTaken(const InternationalString& name, const UserAccount& renamed) const {
    return isReservedName(name) || std::any_of(m_accounts.begin(), m_accounts.end(), [&](const auto& other) {
               return other.get() != &renamed && *other == name.c_str();
           });
}

bool UserManager::acceptName(UserAccount& account, HeldIdentity& identity) {
    if (isBuiltInUniqueId(identity.uniqueId)) {
        // Their names and texts are the language's; applying them again undoes any edit.
        return !applyTextsOfBuiltIn(account, identity.uniqueId);
    }
    const InternationalString name = account.getUserId();
    if (name == identity.name) {
        return true;
    }
    if (isNameTaken(name, account)) {
        userManagerLogger()->logVARGS(VLogger::Warn, u"UserManager::updateUserAccount", __LINE__,
                           u"User ID: %s is taken; the account keeps its name.", name);
        account.setParameter(UserAccount::UserId, identity.name);
        return false;
    }
    identity.name = name;
    return true;
}

// ---- rules applied --------------------------------------------------------------------

bool UserManager::updateUserAccount(const InternationalString& /*id*/, UserAccount& account) {
    const auto held = m_identities.find(&account);
    if (held == m_identities.end()) {
        userManagerLogger()->logImmutable(VLogger::Warn, u"UserManager::updateUserAccount", __LINE__,
                               u"Only an account of the user manager can be updated.");
        return false;
    }
    const bool numberAndLevelKept = !enforceNumberAndLevel(account, held->second.uniqueId);
    const bool nameKept = acceptName(account, held->second);
    save();
    const InternationalString current = account.getUserId();
    notifyListeners([&](UserManagerListener& l) { l.userDetailsChanged(current.c_str()); });
    return numberAndLevelKept && nameKept;
}

bool UserManager::validateAccounts() {
    if (m_accounts.empty()) {
        return false;
    }
    for (const auto& account : m_accounts) {
        if (const HeldIdentity* identity = identityOf(*account)) {
            enforceNumberAndLevel(*account, identity->uniqueId);
        }
    }
    return defaultAccountsExist();
}
