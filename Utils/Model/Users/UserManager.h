#pragma once

#include "Utils/Model/Users/ListenerList.h"
#include "Utils/Model/Users/UserAccount.h"
#include "Utils/Model/Users/UserAccountClassInfo.h"
#include "Utils/Model/CoreUtils/VSingleton.h"
#include "Utils/Model/Security/QuoteCodeEncryptor.h"
#include "Utils/Model/Security/SecretKeyFile.h"
#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ClientServices;
class IntegerParamInfo;
class Key128BitParamInfo;
class StringParamInfo;
class UserManagerListener;

// Owns the program's user accounts, keeps them in "UserAccounts.dat" with a data check in
// the per-computer settings, creates the built-in accounts and runs the recovery flow
// when the file cannot be trusted. Runs on the UI thread.
class UserManager : public VSingleton<UserManager> {
    friend class VSingleton<UserManager>;

public:
    static constexpr std::uint16_t settingsGroupId = 42015;
    static constexpr std::uint16_t userDataId = 42017;
    static constexpr std::uint16_t retryTimeId = 42020;
    static constexpr std::uint16_t userHashTypeId = 42021;
    static constexpr std::uint16_t defaultPasswordId = 42022;
    static constexpr std::uint16_t recoverySecretId = 42023;
    static constexpr int lockoutFailures = 5;
    static constexpr std::size_t maximumFileBytes = 16u * 1024u * 1024u;

    ~UserManager() override;
    UserManager(const UserManager&) = delete;
    UserManager& operator=(const UserManager&) = delete;

    // Destroys the instance (program end, and between tests); listeners must be gone.
    static void shutDown() { destroy(); }

    static void setSettingsDir(const InternationalString& folder);
    static InternationalString getSettingsDir();
    static InternationalString getAccountsFilePath();
    static InternationalString getOldAccountsFilePath();
    static InternationalString getKeyFilePath();
    // The whole file; no bytes (and a report) when it does not open.
    static std::vector<std::uint8_t> loadFile(const InternationalString& path);
    // The whole file when it opens and holds at most maximumBytes; none otherwise, and
    // no more than maximumBytes + 1 bytes are ever read.
    static std::optional<std::vector<std::uint8_t>> loadFileAtMost(const InternationalString& path,
                                                                   std::size_t maximumBytes);

    void setIsHashCheckingEnabled(bool enabled) { m_hashCheckingEnabled = enabled; }
    void loadAccounts();
    bool save();

    // Creates an account of this manager's schema (not yet added).
    std::unique_ptr<UserAccount> createAccount() const;
    bool addNewUser(std::unique_ptr<UserAccount> account);
    void deleteUser(const InternationalString& id);
    void updateUserAccount(const InternationalString& id, UserAccount& account);
    void updateUserAccountPassword(UserAccount& account, InternationalString& password);
    // Re-hashes a correct password in the current digest form (keeps the force-change flag).
    void replacePasswordDigest(UserAccount& account, const InternationalString& password);

    UserAccount* getUser(const InternationalString& id);
    // The first account of that name without logging (sessions ask on every level query).
    UserAccount* findUser(const InternationalString& id) const;
    const UserAccount* getUser(const InternationalString& id) const;
    std::vector<InternationalString> getUserIds() const;
    std::vector<const UserAccount*> getAccounts() const;

    bool isSystemDefinedAccount(const InternationalString& id) const;
    bool isSystemDefinedAccount(const UserAccount& account) const { return account.getUniqueId() < 0; }
    const UserAccountClassInfo& getUserAccountClassInfo() const { return m_classInfo; }
    bool good() const { return !m_accounts.empty(); }
    bool isInitialised() const { return m_initialised; }

    // The time (UTC seconds) before which no logon may be tried, kept in the account file.
    std::int64_t getNextLogonTime() const { return m_retryTime; }
    void setNextLogonTime(std::int64_t utcSeconds);

    // Failed logons of one account, kept in the account file across restarts.
    int recordFailedLogon(UserAccount& account);
    void clearFailedLogons(UserAccount& account);

    // The password of the built-in accounts (a setting whose default is the built-in one).
    InternationalString getDefaultPassword() const;
    // The secret shared with the issuers of recovery codes (a setting whose default is the
    // built-in one).
    std::string getRecoveryIssuingSecret() const;

    void addListener(UserManagerListener& listener);
    void removeListener(UserManagerListener& listener);

    // Where the recovery dialogue is shown (default: the default session's client
    // services) and how the back-off between wrong codes waits (tests).
    void setRecoveryClientServices(std::function<ClientServices&()> provider);
    void setRecoverySleeper(RecoveryAttemptLimiter::Sleeper sleeper) { m_recoverySleeper = std::move(sleeper); }

    // Built-in accounts and account rules.
    bool createDefaultAccounts();
    bool createDesignerAccount();
    bool createNullAccount();
    bool createStandardUserAccount(int textNumber, int level);
    bool updateDefaultAccounts();
    bool validateAccounts();
    bool defaultAccountsExist() const;
    UserAccount* getNooneAccount() const;
    UserAccount* getDesignerAccount() const;

protected:
    InternationalString getNullAccountId() const;
    InternationalString getDesignerAccountId() const;
    void load(const InternationalString& fileName);

private:
    UserManager();

    void initialise();
    void initialiseWithNullAccount();
    bool retrieveRecoveryCode();
    void forceNewPasswords();
    void forgetSource();
    bool isSourceFileValid(const InternationalString& fileName);
    void persistHash(const std::vector<std::uint8_t>& check, std::int32_t hashType);
    std::vector<std::uint8_t> getStoredDataCheck() const;
    std::int32_t getStoredHashType() const;
    bool updateDesignAccount(UserAccount& account);
    bool updateNullAccount(UserAccount& account);
    bool applyBuiltInTexts(UserAccount& account, int nameText, int detailsText);
    void removeAnyConflicts(const UserAccount& keep);
    // No ordinary account may be a designer: one at that level drops to no access.
    void keepOrdinaryBelowDesigner(UserAccount& account);
    void addUser(std::unique_ptr<UserAccount> account);
    // The first account with that unique number (a built-in account), or null.
    UserAccount* findByUniqueId(int uniqueId) const;
    void deleteAccountsWithUniqueId(int uniqueId);
    void deleteAccount(std::vector<std::unique_ptr<UserAccount>>::iterator it, const InternationalString& id);
    void deleteAllAccounts();
    bool requireInitialised(const char16_t* function, int line) const;
    static InternationalString getTextSetting(std::uint16_t id, const InternationalString& builtIn);

    void notifyListeners(const std::function<void(UserManagerListener&)>& notify);

    std::vector<std::unique_ptr<UserAccount>> m_accounts;
    UserAccountClassInfo m_classInfo;
    std::int64_t m_retryTime = 0;
    bool m_initialised = false;
    bool m_hashCheckingEnabled = true;
    bool m_loadedOlderForm = false;
    // The bytes read at start-up and the key they were opened with: the data check is
    // computed over exactly what was parsed, never over a second read of the file.
    std::vector<std::uint8_t> m_sourceBytes;
    std::optional<SecretKeyFile::Key> m_sourceKey;
    bool m_savingBlocked = false;  // an account file that could not be used is never overwritten
    ListenerList<UserManagerListener> m_listeners;
    std::function<ClientServices&()> m_recoveryClientServices;
    RecoveryAttemptLimiter::Sleeper m_recoverySleeper;
};
