// Start-up, loading, saving, data check and recovery of the user-accounts file.
#include "Platform/Posix/FileOpen.h"
#include "Platform/Posix/FileStatus.h"
#include "Platform/Posix/FileSystem.h"
#include "Platform/Posix/ReadAll.h"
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
#include "Utils/Model/Security/SecretKeyFile.h"
#include "Utils/Model/Security/SecurityPassword.h"
#include "Utils/Model/Security/SettingsSaver.h"
#include "Utils/Model/Services/ClientServices.h"
#include "Utils/Model/Services/DefaultClientServices.h"
#include "Utils/Model/VParam/BaseIntegerParam.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/Key128BitParam.h"

#include <filesystem>
#include <limits>
#include <mutex>
#include <optional>

namespace {

const std::shared_ptr<VLogger>& logger() {
    static const std::shared_ptr<VLogger> instance = VLogger::getLogger(u"UserManager");
    return instance;
}

constexpr const char16_t* s_pFilename = u"UserAccounts.dat";
constexpr const char16_t* s_pOldFilename = u"UserAccounts.xml";
constexpr const char16_t* s_pKeyFilename = u"UserAccounts.key";

constexpr std::uint32_t kUnableToSaveText = 1127;
constexpr std::uint32_t kWrongRecoveryCodeText = 1123;
constexpr std::uint32_t kRecoveredText = 1125;
constexpr std::uint32_t kUnableToInitialiseText = 1133;
constexpr std::uint32_t kUnableToInitialiseFallbackText = 1762;
constexpr std::int32_t kProductNameText = 1900;
constexpr std::int32_t kOnlyDefaultAccountText = 1201;
constexpr std::int32_t kNoDefaultAccountText = 1200;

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
                        logger()->logImmutable(VLogger::Warn, u"UserManager::initialise", __LINE__,
                                               u"Unable to save account file!");
                    }
                }
                return;
            }
        }
        auto* pDataCheck = dynamic_cast<const Key128BitParam*>(
            AppModelServices::getAppSettingsManager().getParam(VParamKey{settingsGroupId, userDataId}));
        if (pDataCheck == nullptr) {
            VAssertDoAssertion(u"UserManager::initialise", __LINE__, "pDataCheck != NULL");
        }
        // A missing file while its key or data check exists was removed, not never written.
        const bool tampered = source.has_value() || pDataCheck == nullptr || !pDataCheck->isEmpty() ||
                              SecretKeyFile(getKeyFilePath()).exists();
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

std::vector<std::uint8_t> UserManager::getStoredDataCheck() const {
    const auto* pKey128BitParam = dynamic_cast<const Key128BitParam*>(
        AppModelServices::getAppSettingsManager().getParam(VParamKey{settingsGroupId, userDataId}));
    if (pKey128BitParam == nullptr) {
        VAssertDoAssertion(u"UserManager::isSourceFileValid", __LINE__, "pKey128BitParam != NULL");
        return {};
    }
    return pKey128BitParam->getBytes();
}

std::int32_t UserManager::getStoredHashType() const {
    const auto* pParam = dynamic_cast<const BaseIntegerParam*>(
        AppModelServices::getAppSettingsManager().getParam(VParamKey{settingsGroupId, userHashTypeId}));
    return pParam != nullptr ? pParam->getValueAsLong() : static_cast<std::int32_t>(UserAccountsFile::HashType::LegacySha256);
}

bool UserManager::isSourceFileValid(const InternationalString& fileName) {
    bool valid = true;
    if (m_hashCheckingEnabled) {
        // Once this installation has a key file it writes only the sealed form: an older
        // form appearing afterwards is a downgrade, whatever check accompanies it.
        const bool keyInUse = SecretKeyFile(getKeyFilePath()).exists();
        if (fileName == s_pOldFilename) {
            const auto value = UserAccountsFile::installationValue(installationId());
            const InternationalString path = getOldAccountsFilePath();
            ChecksummedFile file(path.c_str(), VParamKey{settingsGroupId, userDataId}, Key128Bit(value.data(), 16));
            valid = !keyInUse && file.isMD5HashValidFor(m_sourceBytes);
        } else {
            if (fileName != s_pFilename) {
                VAssertDoAssertion(u"UserManager::isSourceFileValid", __LINE__, "filename == s_pFilename");
            }
            const std::vector<std::uint8_t>& stored = m_sourceBytes;
            std::vector<std::uint8_t> expected;
            const bool sealed = AuthenticatedCipher::looksSealed(stored);
            const auto hashType = static_cast<UserAccountsFile::HashType>(getStoredHashType());
            if (sealed && hashType == UserAccountsFile::HashType::HmacSha256) {
                if (m_sourceKey) {
                    expected = UserAccountsFile::dataCheck(*m_sourceKey, stored);
                }
            } else if (!sealed && !keyInUse && hashType == UserAccountsFile::HashType::LegacySha256) {
                expected = UserAccountsFile::legacyDataCheck(stored, installationId());
            }
            // A file of one form with the check of the other (a downgrade) never matches.
            std::vector<std::uint8_t> check = getStoredDataCheck();
            check.resize(32, 0);
            valid = expected.size() == 32 && PasswordDigest::constantTimeEqual(expected.data(), check.data(), 32);
        }
    }
    logger()->logVARGS(VLogger::Trace, u"UserManager::isSourceFileValid", __LINE__, u"Is account data file valid: %s",
                       valid ? u"True" : u"False");
    return valid;
}

void UserManager::persistHash(const std::vector<std::uint8_t>& check, std::int32_t hashType) {
    AppSettingsManager& settings = AppModelServices::getAppSettingsManager();
    auto* pKey128BitParam = dynamic_cast<Key128BitParam*>(settings.getEditableParam(VParamKey{settingsGroupId, userDataId}));
    if (pKey128BitParam == nullptr) {
        VAssertDoAssertion(u"UserManager::persistHash", __LINE__, "pKey128BitParam != NULL");
    } else {
        pKey128BitParam->setBytes(check.data(), static_cast<std::int32_t>(check.size()));
    }
    auto* pUserHashType = dynamic_cast<IntegerParam*>(settings.getEditableParam(VParamKey{settingsGroupId, userHashTypeId}));
    if (pUserHashType == nullptr) {
        VAssertDoAssertion(u"UserManager::persistHash", __LINE__, "pUserHashType != NULL");
    } else {
        pUserHashType->setValue(hashType, true);
    }
    SettingsSaver::saveSettingChanges();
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
        logger()->logImmutable(VLogger::Warn, u"UserManager::save", __LINE__,
                               u"The account file could not be read; it is not overwritten.");
        return false;
    }
    bool saved = false;
    const InternationalString folder = getSettingsDir();
    if (!folder.empty() && !std::filesystem::exists(folder.toUtf8())) {
        SecretKeyFile::createPrivateFolder(folder);
    }
    std::optional<SecretKeyFile::Key> key = SecretKeyFile(getKeyFilePath()).loadOrCreate();
    if (key) {
        const std::vector<std::uint8_t> sealed =
            UserAccountsFile::seal(*key, UserAccountsFile::buildDocument(m_retryTime, getAccounts()));
        const InternationalString path = getAccountsFilePath();
        int error = 0;
        // Owner-only from before its first byte, whatever the file it replaces allowed.
        SafeFileWriter::Options ownerOnly;
        ownerOnly.permissions = 0600;
        saved = SafeFileWriter::saveFile(path, std::string_view(reinterpret_cast<const char*>(sealed.data()), sealed.size()),
                                         ownerOnly, &error);
        if (saved) {
            persistHash(UserAccountsFile::dataCheck(*key, sealed),
                        static_cast<std::int32_t>(UserAccountsFile::HashType::HmacSha256));
            m_loadedOlderForm = false;
            const InternationalString oldPath = getOldAccountsFilePath();
            if (fileExists(oldPath)) {
                orv::posix::removeFile(oldPath.toUtf8());
            }
        }
    }
    if (key) {
        SecretKeyFile::wipe(*key);
    }
    logger()->logVARGS(VLogger::Trace, u"UserManager::save", __LINE__, u"Account Data is %s.",
                       saved ? u"Saved" : u"Not Saved");
    return saved;
}

// ---- recovery -------------------------------------------------------------------------

bool UserManager::retrieveRecoveryCode() {
    if (!requireInitialised(u"UserManager::retrieveRecoveryCode", __LINE__)) {
        return false;
    }
    ClientServices& services = m_recoveryClientServices ? m_recoveryClientServices()
                                                        : DefaultUserSession::getReference().getClientServices();
    QuoteCodeEncryptor::setIssuingSecret(getRecoveryIssuingSecret());
    QuoteCodeEncryptor encryptor;
    encryptor.generateQuoteCode();
    RecoveryAttemptLimiter limiter = m_recoverySleeper ? RecoveryAttemptLimiter(m_recoverySleeper) : RecoveryAttemptLimiter();
    for (;;) {
        InternationalString code;
        if (!services.retrieveRecoveryCode(encryptor.getQuoteCode(), code)) {
            return false;
        }
        const bool accepted = encryptor.validateRecoveryCode(code);
        SecurityPassword::wipe(code);
        if (accepted) {
            DefaultClientServices::reportIssue(kRecoveredText, ClientServices::Information, false);
            return true;
        }
        DefaultClientServices::reportIssue(kWrongRecoveryCodeText, ClientServices::Error, false);
        if (!limiter.recordFailureAndWait()) {
            logger()->logImmutable(VLogger::Warn, u"UserManager::retrieveRecoveryCode", __LINE__,
                                   u"Too many wrong recovery codes.");
            return false;
        }
    }
}
