#include "Utils/Model/Users/SecureUserSession.h"

#include "Utils/Model/Users/SessionManager.h"
#include "Utils/Model/Users/UserAccount.h"
#include "Utils/Model/Users/UserManager.h"
#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Security/AccessLevelManager.h"
#include "Utils/Model/Security/AccessLevels.h"
#include "Utils/Model/Security/PasswordCheck.h"
#include "Utils/Model/Security/SecurityPassword.h"
#include "Utils/Model/Services/ClientServices.h"
#include "Utils/Model/Base/WallClock.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kLockoutText = 833;
constexpr std::uint32_t kInvalidLoginText = 1137;
constexpr std::uint32_t kInsufficientLevelText = 1148;
constexpr std::uint32_t kForceOffQuestionText = 1723;

}  // namespace

SecureUserSession::SecureUserSession(ClientServices& clientServices, int uniqueId)
    : UserSession(clientServices), m_uniqueId(uniqueId), m_retryTime(UserManager::getReference().getNextLogonTime()) {}

const UserAccount* SecureUserSession::account() const {
    return m_uniqueId ? UserManager::getReference().findUserByUniqueId(*m_uniqueId) : nullptr;
}

InternationalString SecureUserSession::getUserId() const {
    const UserAccount* current = account();
    return current != nullptr ? current->getUserId() : InternationalString();
}

void SecureUserSession::setUserId(const char16_t* userId) {
    UserManager& users = UserManager::getReference();
    const UserAccount* named = userId != nullptr ? users.findUser(InternationalString(userId)) : nullptr;
    m_uniqueId = named != nullptr ? users.getUniqueIdOf(*named) : std::nullopt;
}

int SecureUserSession::getCurrentAccessLevel() const {
    const UserAccount* current = account();
    return current != nullptr ? current->getAccessLevel() : AccessLevels::NoAccess;
}

bool SecureUserSession::isAtMaximumAccessLevel() const {
    const auto& levels = AccessLevelManager::getReference().getAvailableAccessLevels();
    return !levels.empty() && getCurrentAccessLevel() == levels.back();
}

void SecureUserSession::logoff() { SessionManager::getReference().logoffSession(*this, AccessLevelChange::Logoff); }

bool SecureUserSession::allowPredefinedPIN(int level) const {
    const UserAccount* pAccount = account();
    if (pAccount == nullptr) {
        VAssertDoAssertion(u"SecureUserSession::allowPredefinedPIN", __LINE__, "pAccount != NULL");
        return false;
    }
    return pAccount->getAccessLevel() >= level && pAccount->getPredefinedPINsLevel() >= level;
}

int SecureUserSession::getLogoffInactivityTimeout() const {
    return SessionManager::getReference().isAutoLogoffEnabled() ? 15 : -1;
}

int SecureUserSession::getSessionInactivityTimeout() const {
    return SessionManager::getReference().isAutoLogoffEnabled() ? 30 : -1;
}

void SecureUserSession::reportError(std::uint32_t textNumber) {
    getClientServices().reportIssue(textNumber, ClientServices::Error, false);
}

int SecureUserSession::requiredLevelFor(int requestedLevel) const {
    const auto& levels = AccessLevelManager::getReference().getAvailableAccessLevels();
    int required = levels.empty() ? requestedLevel : std::min(requestedLevel, levels.back());
    if (required >= 15 && required <= 20) {
        required = AccessLevels::Administrator;
    }
    return required;
}

bool SecureUserSession::isLockedOut(std::int64_t now) {
    // Another session (or an earlier run) may have set a later retry time.
    UserManager& users = UserManager::getReference();
    m_retryTime = std::max(m_retryTime, users.getNextLogonTime());
    // A lockout never lasts longer than its period: one set while the clock ran ahead
    // (and the clock corrected since) would otherwise keep everybody out until then.
    if (m_retryTime - now > lockoutSeconds) {
        m_retryTime = now + lockoutSeconds;
        users.setNextLogonTime(m_retryTime);
    }
    return now < m_retryTime;
}

void SecureUserSession::showLockoutMessage(std::int64_t now) {
    if (now >= m_retryTime) {
        return;
    }
    const std::int64_t minutesLeft = (m_retryTime - now + 59) / 60;
    const InternationalString format = loadStringFromResourceId(static_cast<std::int32_t>(kLockoutText));
    const InternationalString text = formatString(format, lockoutFailures, minutesLeft);
    getClientServices().reportIssue(text.c_str(), ClientServices::Error, false);
}

void SecureUserSession::lockOut(std::int64_t now, UserAccount* account, const InternationalString& typedName) {
    m_retryTime = now + lockoutSeconds;
    // The failures are cleared and the retry time set in one save: a crash between two
    // saves could keep the cleared count without the lockout.
    UserManager::getReference().lockOut(account, typedName, m_retryTime);
    showLockoutMessage(now);
    SessionManager::getReference().onFailedLogonAttempts(*this, lockoutFailures);
}

bool SecureUserSession::logon(int requestedLevel) {
    // The password check lets the UI queue run; a second logon meanwhile is refused.
    if (m_logonInProgress) {
        return false;
    }
    m_logonInProgress = true;
    struct InProgress {
        bool& flag;
        ~InProgress() { flag = false; }
    } inProgress{m_logonInProgress};
    const std::int64_t start = WallClock::nowUtcSeconds();
    if (isLockedOut(start)) {
        showLockoutMessage(start);
        return false;
    }
    int required = AccessLevels::User;
    if (requestedLevel >= 0) {
        required = requiredLevelFor(requestedLevel);
        if (getCurrentAccessLevel() >= required) {
            return true;
        }
    }
    UserManager& users = UserManager::getReference();
    InternationalString name;
    InternationalString password;
    int failures = 0;
    for (;;) {
        if (!getClientServices().logon(name, password)) {
            SecurityPassword::wipe(password);
            if (failures > 0) {
                SessionManager::getReference().onFailedLogonAttempts(*this, failures);
            }
            return false;
        }
        // The password is checked first, and an unknown name costs the same time, so a
        // failure tells nothing about which accounts or levels exist. The check runs on a
        // worker thread; the account is looked up again afterwards, since the user
        // interface kept running meanwhile.
        const UserAccount* candidate = users.findUser(name);
        const PasswordCheck check = candidate != nullptr ? candidate->getPasswordCheck() : PasswordCheck::decoy();
        bool correct = check.matchesOffThread(password);
        UserAccount* account = users.findUser(name);
        if (account != candidate) {
            correct = false;
        }
        if (correct && account->getAccessLevel() < required) {
            SecurityPassword::wipe(password);
            reportError(kInsufficientLevelText);
            continue;
        }
        if (correct) {
            if (account->hasLegacyPasswordDigest() || !account->hasCurrentPasswordDigest()) {
                users.replacePasswordDigest(*account, password);
            }
            SecurityPassword::wipe(password);
            users.clearFailedLogons(*account);
            return completeLogon(*account);
        }
        SecurityPassword::wipe(password);
        ++failures;
        // Failures are kept in the account file, so cancelling the dialogue or restarting the
        // program does not reset them: an account's with the account, a name's that belongs
        // to no account in the same way, so the lockout tells nothing about which names exist.
        const int nameFailures = account != nullptr ? users.recordFailedLogon(*account)
                                                    : users.recordFailedLogonOfUnknownName(name);
        reportError(kInvalidLoginText);
        if (failures >= lockoutFailures || nameFailures >= lockoutFailures) {
            lockOut(WallClock::nowUtcSeconds(), account, name);
            return false;
        }
    }
}

bool SecureUserSession::completeLogon(UserAccount& account) {
    UserManager& users = UserManager::getReference();
    if (account.mustPasswordBeChanged()) {
        InternationalString newPassword;
        if (!getClientServices().forcedPasswordChange(account.getUserId(), newPassword)) {
            SecurityPassword::wipe(newPassword);
            return false;
        }
        if (!SecurityPassword::isValidPassword(newPassword)) {
            SecurityPassword::wipe(newPassword);
            getClientServices().reportIssue(SecurityPassword::getHelp().c_str(), ClientServices::Error, false);
            return false;
        }
        users.updateUserAccountPassword(account, newPassword);
    }
    SessionManager& sessions = SessionManager::getReference();
    if (sessions.logonSession(*this, account, false)) {
        return true;
    }
    UserSession* pExistingAdminSession = sessions.findOtherAdminOrGreaterSession(*this);
    if (pExistingAdminSession == nullptr) {
        VAssertDoAssertion(u"SecureUserSession::logon", __LINE__, "pExistingAdminSession != NULL");
        return false;
    }
    const InternationalString format = loadStringFromResourceId(static_cast<std::int32_t>(kForceOffQuestionText));
    const InternationalString question = formatString(format, pExistingAdminSession->getUserId());
    if (getClientServices().askQuestion(question.c_str(), ClientServices::YesNo, 0) == ClientServices::Yes) {
        return sessions.logonSession(*this, account, true);
    }
    return false;
}
