#pragma once

#include "Utils/Model/Users/UserSession.h"

#include <cstdint>
#include <optional>

class UserAccount;

// A session whose users log on with name and password. When nobody is logged on it
// belongs to the no-one account. It knows its account by the account's unique number, so
// its level and name are always those of that account now, and nothing when it is gone.
class SecureUserSession : public UserSession {
public:
    static constexpr int lockoutFailures = 5;
    static constexpr std::int64_t lockoutSeconds = 300;

    SecureUserSession(ClientServices& clientServices, int uniqueId);

    // The name of its account; empty while that account does not exist.
    InternationalString getUserId() const override;
    // Acts for the account of that name from now on, or for none when no account has it.
    void setUserId(const char16_t* userId) override;
    bool isActingFor(int uniqueId) const override { return m_uniqueId == uniqueId; }
    void actFor(int uniqueId) override { m_uniqueId = uniqueId; }
    int getCurrentAccessLevel() const override;
    bool isAtMaximumAccessLevel() const override;
    bool logon(int requiredLevel) override;
    void logoff() override;
    bool allowPredefinedPIN(int level) const override;
    int getLogoffInactivityTimeout() const override;
    int getSessionInactivityTimeout() const override;

    std::int64_t getRetryTime() const { return m_retryTime; }
    // True while the logon dialogue of this session runs (its user is active).
    bool isLogonInProgress() const { return m_logonInProgress; }

private:
    int requiredLevelFor(int requestedLevel) const;
    bool isLockedOut(std::int64_t now);
    void showLockoutMessage(std::int64_t now);
    // Locks logons out and clears the failures of the account, or of the typed name.
    void lockOut(std::int64_t now, UserAccount* account, const InternationalString& typedName);
    bool completeLogon(UserAccount& account);
    void reportError(std::uint32_t textNumber);

    const UserAccount* account() const;

    std::optional<int> m_uniqueId;
    std::int64_t m_retryTime;
    bool m_logonInProgress = false;
};
