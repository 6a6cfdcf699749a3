// Start-up, loading, saving, data check and recovery of the user-accounts file.
#include "Platform/Posix/FileOpen.h"
#include "Utils/Model/Users/UserManagerLog.h"
#include "Platform/Posix/FileStatus.h"
#include "Platform/Posix/FileSystem.h"
#include "Platform/Posix/ReadAll.h"
#include "Utils/Model/Users/AccountsDataCheck.h"
#include "Utils/Model/Users/DefaultUserSession.h"
#include "Utils/Model/Users/UserAccountsFile.h"
#include "Utils/Model/Users/UserManager.h"
#include "Utils/Model/Users/UserManagerListener.h"
#include "Utils/Model/Users/UserSession.h"
#include "Utils/Model/Services/AppSettingsManager.h"
#include "Utils/Model/CoreUtils/Files/SafeFileWriter.h"
#include "Utils/Model/CoreUtils/InvalidFileFormatException.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/CoreUtils/Text/InternationalMsg.h"
#include "Utils/Model/Security/AuthenticatedCipher.h"
#include "Utils/Model/Security/ChecksummedFile.h"
#include "Utils/Model/Security/ComputerKey.h"
#include "Utils/Model/Security/PasswordDigest.h"
#include "Utils/Model/Security/RecoveryAttempts.h"
#include "Utils/Model/Security/SecretKeyFile.h"
#include "Utils/Model/Security/SecurityPassword.h"
#include "Utils/Model/Services/ClientServices.h"
#include "Utils/Model/Services/DefaultClientServices.h"
#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"

#include <limits>
#include <mutex>
#include <optional>

namespace {

constexpr const char16_t* s_pFilename = u"UserAccounts.dat";
constexpr const char16_t* s_pOldFilename = u"UserAccounts.xml";
constexpr const char16_t* s_pKeyFilename = u"UserAccounts.key";
constexpr const char16_t* s_pRecoveryRecordFilename = u"UserAccounts.recovery";

constexpr std::uint32_t kUnableToSaveText = 1127;
constexpr std::uint32_t kWrongRecoveryCodeText = 1123;
constexpr std::uint32_t kRecoveredText = 1125;
constexpr std::uint32_t kUnableToInitialiseText = 1133;
constexpr std::uint32_t kUnableToInitialiseFallbackText = 1762;
constexpr std::int32_t kProductNameText = 1900;
constexpr std::int32_t kOnlyDefaultAccountText = 1201;
constexpr std::int32_t kNoDefaultAccountText = 1200;
constexpr std::int32_t kLockedOutText = 833;

std::mutex& dirLock() {
    static std::mutex lock;
    return lock;
}

InternationalString& settingsDirPrefix() {
    static InternationalString ms_settingsDirPrefix;
    return ms_settingsDirPrefix;
}

InternationalString composePath(const char16_t* name) {
    const InternationalString prefix = UserManager::getSettingsDir();
    if (prefix.empty()) {
        return InternationalString(name);
    }
    return InternationalString(prefix + u"/" + name);
}

bool fileExists(const InternationalString& path) {
    const std::optional<orv::posix::FileStatus> status = orv::posix::FileStatus::of(path.toUtf8());
    return status && status->isRegular();
}

[[noreturn]] void throwInvalidFormat(int line) {
    throw markThrowPoint(InvalidFileFormatException(), u"UserManager", line);
}

// The installation identifier combined into the older data check: the computer key
// text, which stays the same for one installation on one computer.
InternationalString installationId() { return InternationalString::fromAscii(ComputerKey::getReference().getKey()); }

}  // namespace

void UserManager::setSettingsDir(const InternationalString& folder) {
    std::lock_guard<std::mutex> guard(dirLock());
    settingsDirPrefix() = folder;
}

InternationalString UserManager::getSettingsDir() {
    std::lock_guard<std::mutex> guard(dirLock());
    return settingsDirPrefix();
}

InternationalString UserManager::getAccountsFilePath() { return composePath(s_pFilename); }
InternationalString UserManager::getOldAccountsFilePath() { return composePath(s_pOldFilename); }
InternationalString UserManager::getKeyFilePath() { return composePath(s_pKeyFilename); }
InternationalString UserManager::getRecoveryRecordPath() { return composePath(s_pRecoveryRecordFilename); }

std::vector<std::uint8_t> UserManager::loadFile(const InternationalString& path) {
    return loadFileAtMost(path, std::numeric_limits<std::size_t>::max()).value_or(std::vector<std::uint8_t>{});
}

std::optional<std::vector<std::uint8_t>> UserManager::loadFileAtMost(const InternationalString& path,
                                                                     std::size_t maximumBytes) {
    // The regular-file check: a pipe or device in the file's place is not waited on or
    // read without end.
    const orv::posix::FileDescriptor fd = orv::posix::openForReading(path.toUtf8());
    const std::optional<orv::posix::FileStatus> status =
        fd.valid() ? orv::posix::FileStatus::ofDescriptor(fd.get()) : std::nullopt;
    if (!status || !status->isRegular()) {
        VAssertDoAssertion(u"UserManager::loadFile", __LINE__, "ifs.good()");
        return std::nullopt;
    }
    // A file longer than the limit (one that grows meanwhile included) is refused without
    // being held in memory whole.
    orv::posix::ReadResult read = orv::posix::readAll(fd.get(), maximumBytes);
    if (!read.ok()) {
        return std::nullopt;
    }
    return std::move(read.bytes);
}

void UserManager::setRecoveryClientServices(std::function<ClientServices&()> provider) {
    m_recoveryClientServices = std::move(provider);
}

// ---- start-up -------------------------------------------------------------------------

void UserManager::loadAccounts() {
    try {
        initialise();
    } catch (const InvalidFileFormatException&) {
        InternationalString text = loadStringFromResourceId(static_cast<std::int32_t>(kUnableToInitialiseText));
        if (text.empty()) {
            text = loadStringFromResourceId(static_cast<std::int32_t>(kUnableToInitialiseFallbackText));
        }
        DefaultClientServices::reportIssue(text.c_str(), ClientServices::Error, false);
        const InternationalString product = loadStringFromResourceId(kProductNameText);
        if (getNooneAccount() != nullptr) {
            DefaultClientServices::reportIssue(InternationalMsg(kOnlyDefaultAccountText, product).getString().c_str(),
                                               ClientServices::Error, false);
            return;
        }
        DefaultClientServices::reportIssue(InternationalMsg(kNoDefaultAccountText, product).getString().c_str(),
                                           ClientServices::Error, false);
        throw;
    }
}

void UserManager::initialise() {
    if (m_initialised) {
        VAssertDoAssertion(u"UserManager::initialise", __LINE__, "!m_initialised");
        return;
    }
    m_initialised = true;
    // The bytes and key read for the start-up check are not kept beyond it.
    struct SourceForgetter {
        UserManager& manager;
        ~SourceForgetter() { manager.forgetSource(); }
    } forgetSource{*this};
    if (!getSettingsDir().empty()) {
        SecretKeyFile::restrictFolder(getSettingsDir());
    }
    std::optional<InternationalString> source;
    if (fileExists(getAccountsFilePath())) {
        source = InternationalString(s_pFilename);
    } else if (fileExists(getOldAccountsFilePath())) {
        source = InternationalString(s_pOldFilename);
    }
    try {
        if (source) {
            load(*source);
            if (defaultAccountsExist() && validateAccounts()) {
                if (!isSourceFileValid(*source)) {
                    if (!retrieveRecoveryCode()) {
                        throwInvalidFormat(__LINE__);
                    }
                    forceNewPasswords();
                    m_loadedOlderForm = true;  // rewrite with a fresh data check below
                }
                const bool changed = updateDefaultAccounts();
                if (changed || *source == s_pOldFilename || m_loadedOlderForm) {
                    if (!save()) {
                        DefaultClientServices::reportIssue(kUnableToSaveText, ClientServices::Error, false);
                        userManagerLogger()->logImmutable(VLogger::Warn, u"UserManager::initialise", __LINE__,
                                               u"Unable to save account file!");
                    }
                }
                return;
            }
        }
        const bool tampered = source.has_value() || !isFirstStart();
        if (tampered && !retrieveRecoveryCode()) {
            throwInvalidFormat(__LINE__);
        }
        if (tampered) {
            forceNewPasswords();  // accounts kept from the file; the new ones are forced anyway
        }
        if (!createDefaultAccounts() || !validateAccounts()) {
            throwInvalidFormat(__LINE__);
        }
        notifyListeners([](UserManagerListener& l) { l.userAccountsRecovered(); });
    } catch (const InvalidFileFormatException&) {
        initialiseWithNullAccount();
        // The file stays as it is for an administrator to restore or recover; the no-one
        // account alone must not replace it.
        m_savingBlocked = source.has_value();
        throw;
    }
}

void UserManager::load(const InternationalString& fileName) {
    const bool isCurrentFile = fileName == s_pFilename;
    if (!isCurrentFile && fileName != s_pOldFilename) {
        VAssertDoAssertion(u"UserManager::load", __LINE__, "filename == s_pOldFilename");
    }
    const InternationalString path = isCurrentFile ? getAccountsFilePath() : getOldAccountsFilePath();
    try {
        std::optional<std::vector<std::uint8_t>> stored = loadFileAtMost(path, maximumFileBytes);
        if (!stored) {
            throwInvalidFormat(__LINE__);
        }
        m_sourceBytes = std::move(*stored);
        std::vector<std::uint8_t> document = m_sourceBytes;
        m_loadedOlderForm = !isCurrentFile;
        if (isCurrentFile) {
            m_sourceKey = SecretKeyFile(getKeyFilePath()).load();
            document = UserAccountsFile::open(m_sourceBytes, m_sourceKey, ComputerKey::getReference().getKey());
            m_loadedOlderForm = !AuthenticatedCipher::looksSealed(m_sourceBytes);
        }
        UserAccountsFile::Contents contents = UserAccountsFile::parseDocument(document, m_classInfo);
        for (auto& account : contents.accounts) {
            addUser(std::move(account));
        }
        if (contents.retryTime) {
            m_retryTime = *contents.retryTime;
        }
        m_failedLogonNames = std::move(contents.failedLogonNames);
    } catch (const InvalidFileFormatException&) {
        throw;
    } catch (...) {
        throwInvalidFormat(__LINE__);
    }
}

void UserManager::forgetSource() {
    m_sourceBytes.clear();
    m_sourceBytes.shrink_to_fit();
    if (m_sourceKey) {
        SecretKeyFile::wipe(*m_sourceKey);
        m_sourceKey.reset();
    }
}

// The file may have been edited by someone else: every account must choose a new password.
void UserManager::forceNewPasswords() {
    for (const auto& account : m_accounts) {
        account->changePasswordAtNextLogon(true);
    }
}

// ---- data check -----------------------------------------------------------------------

bool UserManager::isFirstStart() const {
    const AccountsDataCheck::Stored stored = AccountsDataCheck::read();
    if (!stored.declared) {
        VAssertDoAssertion(u"UserManager::initialise", __LINE__, "pDataCheck != NULL");
        return false;
    }
    // A missing file was removed, not never written, when its check exists, when the sealed
    // form is on record, or when its key exists (unless a first save stopped before its
    // file was in place).
    return stored.current.empty() && stored.currentType == UserAccountsFile::HashType::LegacySha256 &&
           (!stored.next.empty() || !SecretKeyFile(getKeyFilePath()).exists());
}

bool UserManager::isSourceFileValid(const InternationalString& fileName) {
    bool valid = true;
    if (m_hashCheckingEnabled) {
        const AccountsDataCheck::Stored stored = AccountsDataCheck::read();
        // Once the sealed form has been written it is the only form: an older one appearing
        // afterwards is a downgrade, whatever check accompanies it. Where the key exists, an
        // older form is trusted only while a save is putting the sealed form in place.
        const bool olderFormAllowed = stored.currentType == UserAccountsFile::HashType::LegacySha256 &&
                                      (!SecretKeyFile(getKeyFilePath()).exists() || !stored.next.empty());
        if (fileName == s_pOldFilename) {
            const auto value = UserAccountsFile::installationValue(installationId());
            const InternationalString path = getOldAccountsFilePath();
            ChecksummedFile file(path.c_str(), VParamKey{settingsGroupId, userDataId}, Key128Bit(value.data(), 16));
            valid = olderFormAllowed && file.isMD5HashValidFor(m_sourceBytes);
        } else {
            if (fileName != s_pFilename) {
                VAssertDoAssertion(u"UserManager::isSourceFileValid", __LINE__, "filename == s_pFilename");
            }
            AccountsDataCheck::Match match = AccountsDataCheck::Match::none;
            if (!AuthenticatedCipher::looksSealed(m_sourceBytes)) {
                if (olderFormAllowed) {
                    const auto check = UserAccountsFile::legacyDataCheck(m_sourceBytes, installationId());
                    match = AccountsDataCheck::match(stored, check, UserAccountsFile::HashType::LegacySha256);
                }
            } else if (m_sourceKey) {
                const std::vector<std::uint8_t> check = UserAccountsFile::dataCheck(*m_sourceKey, m_sourceBytes);
                match = AccountsDataCheck::match(stored, check, UserAccountsFile::HashType::HmacSha256);
                // The settings follow the file in place: the check of a file that a stopped
                // save put there becomes the one stored, a check whose file never came goes.
                bool settled = true;
                if (match == AccountsDataCheck::Match::next) {
                    settled = AccountsDataCheck::completeSwitch(check);
                } else if (match == AccountsDataCheck::Match::current) {
                    settled = AccountsDataCheck::forgetNext();
                }
                if (!settled) {
                    userManagerLogger()->logImmutable(VLogger::Warn, u"UserManager::isSourceFileValid", __LINE__,
                                           u"Unable to save the account data check.");
                }
            }
            valid = match != AccountsDataCheck::Match::none;
        }
    }
    userManagerLogger()->logVARGS(VLogger::Trace, u"UserManager::isSourceFileValid", __LINE__, u"Is account data file valid: %s",
                       valid ? u"True" : u"False");
    return valid;
}

// ---- saving ---------------------------------------------------------------------------

bool UserManager::save() {
    if (!requireInitialised(u"UserManager::save", __LINE__)) {
        return false;
    }
    if (!m_hashCheckingEnabled) {
        return true;
    }
    if (m_savingBlocked) {
        userManagerLogger()->logImmutable(VLogger::Warn, u"UserManager::save", __LINE__,
                               u"The account file could not be read; it is not overwritten.");
        return false;
    }
    const InternationalString folder = getSettingsDir();
    if (!folder.empty() && !orv::posix::FileStatus::of(folder.toUtf8())) {
        SecretKeyFile::createPrivateFolder(folder);
    }
    // A key that is not yet in a file is put there only after the new file's check is
    // stored: a key file with neither a file nor a check beside it would look like a
    // removed accounts file.
    const SecretKeyFile keyFile(getKeyFilePath());
    std::optional<SecretKeyFile::Key> newKey;
    std::optional<SecretKeyFile::Key> key;
    if (keyFile.exists()) {
        key = keyFile.load();
    } else {
        newKey = SecretKeyFile::generate();
        key = newKey;
    }
    bool saved = false;
    if (key) {
        const std::vector<std::uint8_t> sealed = UserAccountsFile::seal(
            *key, UserAccountsFile::buildDocument(m_retryTime, getAccounts(), m_failedLogonNames));
        saved = replaceAccountsFile(keyFile, newKey, sealed, UserAccountsFile::dataCheck(*key, sealed));
        SecretKeyFile::wipe(*key);
    }
    if (newKey) {
        SecretKeyFile::wipe(*newKey);
    }
    userManagerLogger()->logVARGS(VLogger::Trace, u"UserManager::save", __LINE__, u"Account Data is %s.",
                       saved ? u"Saved" : u"Not Saved");
    return saved;
}

bool UserManager::replaceAccountsFile(const SecretKeyFile& keyFile, const std::optional<SecretKeyFile::Key>& newKey,
                                      const std::vector<std::uint8_t>& sealed, const std::vector<std::uint8_t>& check) {
    // From here on the file in place, old or new, always has its check stored.
    if (!AccountsDataCheck::beginSwitch(check)) {
        userManagerLogger()->logImmutable(VLogger::Warn, u"UserManager::save", __LINE__,
                               u"Unable to save the account data check.");
        return false;
    }
    // A key that appeared meanwhile is another writer's: this file would not open under it.
    if (newKey && keyFile.publish(*newKey) != SecretKeyFile::Publication::published) {
        return false;
    }
    // Owner-only from before its first byte, whatever the file it replaces allowed.
    SafeFileWriter::Options ownerOnly;
    ownerOnly.permissions = 0600;
    int error = 0;
    if (!SafeFileWriter::saveFile(getAccountsFilePath(),
                                  std::string_view(reinterpret_cast<const char*>(sealed.data()), sealed.size()),
                                  ownerOnly, &error)) {
        userManagerLogger()->logVARGS(VLogger::Warn, u"UserManager::save", __LINE__,
                           u"Unable to write the account file (errno %d).", error);
        return false;
    }
    m_loadedOlderForm = false;
    // The file in place has its check stored already; should this write fail, the old
    // check stays beside it until the settings are written again.
    bool saved = AccountsDataCheck::completeSwitch(check);
    const InternationalString oldPath = getOldAccountsFilePath();
    if (fileExists(oldPath) && !orv::posix::removeFile(oldPath.toUtf8())) {
        saved = false;
    }
    return saved;
}

// ---- recovery -------------------------------------------------------------------------

bool UserManager::retrieveRecoveryCode() {
    if (!requireInitialised(u"UserManager::retrieveRecoveryCode", __LINE__)) {
        return false;
    }
    ClientServices& services = m_recoveryClientServices ? m_recoveryClientServices()
                                                        : DefaultUserSession::getReference().getClientServices();
    std::string issuingSecret = getRecoveryIssuingSecret();
    QuoteCodeEncryptor::setIssuingSecret(issuingSecret);
    PasswordDigest::wipe(issuingSecret.data(), issuingSecret.size());
    QuoteCodeEncryptor encryptor;
    encryptor.generateQuoteCode();
    // Wrong codes count across restarts: a new start brings a new quote code, not new tries.
    RecoveryAttempts attempts(getRecoveryRecordPath(), m_recoverySleeper);
    for (int codes = 0;; ++codes) {
        if (codes == RecoveryAttemptLimiter::maximumAttempts || !attempts.waitForTurn()) {
            userManagerLogger()->logImmutable(VLogger::Warn, u"UserManager::retrieveRecoveryCode", __LINE__,
                                   u"Too many wrong recovery codes.");
            const std::int64_t minutes = (attempts.secondsToWait() + 59) / 60;
            const InternationalString text =
                formatString(loadStringFromResourceId(kLockedOutText), attempts.getFailures(), minutes);
            DefaultClientServices::reportIssue(text.c_str(), ClientServices::Error, false);
            return false;
        }
        InternationalString code;
        if (!services.retrieveRecoveryCode(encryptor.getQuoteCode(), code)) {
            return false;
        }
        const bool accepted = encryptor.validateRecoveryCode(code);
        SecurityPassword::wipe(code);
        if (accepted) {
            attempts.recordSuccess();
            DefaultClientServices::reportIssue(kRecoveredText, ClientServices::Information, false);
            return true;
        }
        // Counted before the user hears of it, and the dialogue ends when it cannot be.
        if (!attempts.recordFailure()) {
            return false;
        }
        DefaultClientServices::reportIssue(kWrongRecoveryCodeText, ClientServices::Error, false);
    }
}
