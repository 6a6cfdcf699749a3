#pragma once

#include "Utils/Model/Users/FailedLogonNames.h"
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
#include <unordered_map>
#include <vector>

class ClientServices;
class IntegerParamInfo;
class Key128BitParamInfo;
class StringParamInfo;
class UserManagerListener;

// Owns the program's user accounts, keeps them in "UserAccounts.dat" with a data check in
// the per-computer settings, creates the built-in accounts and runs the recovery flow
// when the file cannot be trusted. Runs on the UI thread.
//
// A save never leaves a file that the next start cannot trust: the new file's check is
// stored beside the old one's before the file is replaced (AccountsDataCheck), a new key is
// in place before the first file sealed under it, and any step that fails makes the save
// report failure. Once the sealed form has been written ("UserHashType" 2), an older form of
// the file is a downgrade and goes to recovery. Wrong recovery codes are counted across
// restarts (RecoveryAttempts, "UserAccounts.recovery" beside the key).
//
// The manager numbers its accounts itself ("UniqueID"): the designer -1, the no-one account
// -2, every other account a number of its own from 0 up, never reused while the program runs.
// An account's number is what the manager and the sessions know it by; no edit changes it,
// whether made through an update or in place and saved (the next start reads it back under
// the same rules).
class UserManager : public VSingleton<UserManager> {
    friend class VSingleton<UserManager>;

public:
    static constexpr std::uint16_t settingsGroupId = 42015;
    static constexpr std::uint16_t userDataId = 42017;
    static constexpr std::uint16_t retryTimeId = 42020;
    static constexpr std::uint16_t userHashTypeId = 42021;
    static constexpr std::uint16_t defaultPasswordId = 42022;
    static constexpr std::uint16_t recoverySecretId = 42023;
    // The check of a file that a save is putting in place (see AccountsDataCheck).
    static constexpr std::uint16_t userDataNextId = 42025;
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
    // The count of wrong recovery codes, kept beside the key.
    static InternationalString getRecoveryRecordPath();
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
    // Adds an ordinary account under a number of its own; false for an account that claims
    // a built-in number or name, or when the save fails. An ordinary account of the same
    // name (ignoring case) is replaced; the designer's level drops to no access.
    bool addNewUser(std::unique_ptr<UserAccount> account);
    // False, and nothing changes, for a built-in account or a name no account answers to.
    bool deleteUser(const InternationalString& id);
    // Saves the edits made to an account the manager holds and tells the listeners. The
    // edits that break a rule are undone first, and the result is false then: the account's
    // number never changes; a built-in account keeps its names, texts and level; an ordinary
    // account takes no name that another account or a built-in account answers to (ignoring
    // case) and never the designer's level. The id argument plays no part.
    bool updateUserAccount(const InternationalString& id, UserAccount& account);
    void updateUserAccountPassword(UserAccount& account, InternationalString& password);
    // Re-hashes a correct password in the current digest form (keeps the force-change flag).
    void replacePasswordDigest(UserAccount& account, const InternationalString& password);

    UserAccount* getUser(const InternationalString& id);
    // The first account of that name without logging.
    UserAccount* findUser(const InternationalString& id) const;
    // The account of that number (the sessions know their account by it), or null.
    UserAccount* findUserByUniqueId(int uniqueId) const;
    // The number the manager gave the account; none for an account it does not hold.
    std::optional<int> getUniqueIdOf(const UserAccount& account) const;
    const UserAccount* getUser(const InternationalString& id) const;
    std::vector<InternationalString> getUserIds() const;
    std::vector<const UserAccount*> getAccounts() const;

    bool isSystemDefinedAccount(const InternationalString& id) const;
    // A built-in account: by the number the manager gave it, or (an account it does not
    // hold) by the number it carries.
    bool isSystemDefinedAccount(const UserAccount& account) const;
    const UserAccountClassInfo& getUserAccountClassInfo() const { return m_classInfo; }
    bool good() const { return !m_accounts.empty(); }
    bool isInitialised() const { return m_initialised; }

    // The time (UTC seconds) before which no logon may be tried, kept in the account file.
    std::int64_t getNextLogonTime() const { return m_retryTime; }
    void setNextLogonTime(std::int64_t utcSeconds);
    // Ends a run of failed logons with a lockout until retryTime: clears the failures of the
    // account (or, without one, of the typed name) and sets the retry time in one save, so
    // that no crash can keep the cleared count without the lockout.
    void lockOut(UserAccount* account, const InternationalString& typedName, std::int64_t retryTime);

    // Failed logons of one account, kept in the account file across restarts.
    int recordFailedLogon(UserAccount& account);
    void clearFailedLogons(UserAccount& account);
    // The same for a typed name that belongs to no account, so that the lockout treats it
    // as it treats a known one.
    int recordFailedLogonOfUnknownName(const InternationalString& name);
    void clearFailedLogonsOfUnknownName(const InternationalString& name);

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
    // Puts every account's number and level right (see updateUserAccount); true when both
    // built-in accounts exist.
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
    // Whether the file read has its stored check. The file of a save that stopped after it
    // was put in place makes its check the one stored.
    bool isSourceFileValid(const InternationalString& fileName);
    // Whether there is no file because none was ever saved (nothing to recover): no check
    // is stored, the sealed form is not on record, and no key exists unless a first save
    // was under way.
    bool isFirstStart() const;
    // The steps of a save once the file's bytes are sealed; false at the first that fails.
    bool replaceAccountsFile(const SecretKeyFile& keyFile, const std::optional<SecretKeyFile::Key>& newKey,
                             const std::vector<std::uint8_t>& sealed, const std::vector<std::uint8_t>& check);
    bool updateDesignAccount(UserAccount& account);
    bool updateNullAccount(UserAccount& account);
    bool applyBuiltInTexts(UserAccount& account, int nameText, int detailsText);
    // The texts of the built-in account of that number, applied as its language has them.
    bool applyTextsOfBuiltIn(UserAccount& account, int uniqueId);
    void removeAnyConflicts(const UserAccount& keep);

    // What the manager knows each account it holds by, whatever is edited in the account.
    struct HeldIdentity {
        int uniqueId;
        InternationalString name;  // the last name the rules accepted
    };
    // Adds under the number the account claims when the rules let it keep it (loading, the
    // built-in accounts), else under a new one.
    void addUser(std::unique_ptr<UserAccount> account);
    void addUserAs(std::unique_ptr<UserAccount> account, int uniqueId);
    int uniqueIdForClaim(int claimed);
    int takeOrdinaryUniqueId();
    const HeldIdentity* identityOf(const UserAccount& account) const;
    // Sets the account's number back to its own and its level to what that number allows;
    // true when anything had to change.
    bool enforceNumberAndLevel(UserAccount& account, int uniqueId);
    // Keeps or undoes a change of the account's name; true when it was kept.
    bool acceptName(UserAccount& account, HeldIdentity& identity);
    // A name no ordinary account may take: empty, or a built-in account's (in this language
    // or the fixed one it answers to in every language), ignoring case.
    bool isReservedName(const InternationalString& name) const;
    // The same, or a name another account answers to.
    bool isNameTaken(const InternationalString& name, const UserAccount& renamed) const;
    void deleteAccountsWithUniqueId(int uniqueId);
    void deleteAccount(std::vector<std::unique_ptr<UserAccount>>::iterator it, const InternationalString& id);
    void removeAccountsIf(const std::function<bool(const UserAccount&)>& condition);
    void deleteAllAccounts();
    bool requireInitialised(const char16_t* function, int line) const;
    static InternationalString getTextSetting(std::uint16_t id, const InternationalString& builtIn);

    void notifyListeners(const std::function<void(UserManagerListener&)>& notify);

    std::vector<std::unique_ptr<UserAccount>> m_accounts;
    std::unordered_map<const UserAccount*, HeldIdentity> m_identities;  // one for each account held
    std::int64_t m_nextOrdinaryUniqueId = 0;  // above every ordinary number handed out so far
    FailedLogonNames m_failedLogonNames;       // kept in the account file with the accounts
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
