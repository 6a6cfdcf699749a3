#pragma once

#include "Utils/Model/Users/FailedLogonNames.h"
#include "Utils/Model/Security/SecretKeyFile.h"
#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UserAccount;
class UserAccountClassInfo;

// The bytes of the user-accounts files. The document is XML: root "UserData" (version
// 1.00.00), a "RetryTime" param, a "FailedLogonNames" param when names that belong to no
// account have failed to log on, then one "paramObject" per account.
//
// "UserAccounts.dat" is now sealed with AES-256-GCM under a random key kept in an
// owner-only key file; its data check is an HMAC-SHA256 of the stored bytes under the
// same key. The older form (AES-128-ECB under the computer key, checked by SHA-256 XOR an
// installation value) is still read, and is rewritten in the new form at the next save.
class UserAccountsFile {
public:
    using Bytes = std::vector<std::uint8_t>;

    enum class HashType : std::int32_t { LegacySha256 = 1, HmacSha256 = 2 };

    struct Contents {
        std::vector<std::unique_ptr<UserAccount>> accounts;  // document order
        std::optional<std::int64_t> retryTime;              // the last "RetryTime" read
        FailedLogonNames failedLogonNames;                   // none when absent or unreadable
    };

    static Bytes buildDocument(std::int64_t retryTime, const std::vector<const UserAccount*>& accounts,
                               const FailedLogonNames& failedLogonNames = FailedLogonNames());
    // Throws InvalidFileFormatException for anything that is not a readable document.
    static Contents parseDocument(const Bytes& document, const UserAccountClassInfo& classInfo);

    // The document sealed for "UserAccounts.dat"; throws InvalidFileFormatException
    // ("Encryption failed" is logged) when the cipher cannot run.
    static Bytes seal(const SecretKeyFile::Key& key, const Bytes& document);
    // The document inside a stored "UserAccounts.dat" of either form; throws
    // InvalidFileFormatException when it cannot be opened (wrong key, changed bytes).
    static Bytes open(const Bytes& stored, const std::optional<SecretKeyFile::Key>& key,
                      const std::string& computerKey);
    // The older cipher layer (tests and migration checks).
    static Bytes sealLegacy(const std::string& computerKey, const Bytes& document);

    static Bytes dataCheck(const SecretKeyFile::Key& key, const Bytes& stored);
    static Bytes legacyDataCheck(const Bytes& stored, const InternationalString& installationId);
    // The 32-byte value of an installation id text: its UTF-16LE bytes cut or zero-filled.
    static Bytes installationValue(const InternationalString& installationId);

    static std::string int64ToText(std::int64_t value);
    static std::optional<std::int64_t> textToInt64(std::u16string_view text);
};
