#pragma once

#include "Utils/Model/VParam/Objects/ParamObject.h"
#include "Utils/Model/Base/InternationalString.h"

#include <memory>

class PasswordCheck;
class UserAccountClassInfo;
class BoolParam;

// One of the program's own users: a parameter object whose password is kept only as a
// digest (Argon2id in "PasswordHash"; the older SHA-256/MD5 form in "Password" is still
// accepted until the password is next set).
class UserAccount : public ParamObject {
public:
    enum UserParameters : std::uint16_t {
        UserId = 850,
        FullName = 851,
        AccessLevel = 852,
        Password = 853,
        ForcePasswordChange = 854,
        PredefinedPINs = 855,
        Details = 856,
        UniqueID = 857,
        PasswordHash = 858,
        FailedLogons = 859,
    };

    static constexpr int DesignerUniqueId = -1;
    static constexpr int NooneUniqueId = -2;

    explicit UserAccount(const UserAccountClassInfo& classInfo);
    UserAccount(const UserAccount& other);
    UserAccount& operator=(const UserAccount& other);
    ~UserAccount() override;

    std::unique_ptr<ParamObject> cloneObj() const override;

    bool operator==(const char16_t* name) const;
    bool operator!=(const char16_t* name) const { return !(*this == name); }
    using ParamObject::operator==;

    InternationalString getUserId() const { return getStringParam(UserId); }
    InternationalString getStringParam(UserParameters id) const;
    const BoolParam* getBoolParam(UserParameters id) const;
    BoolParam* getBoolParam(UserParameters id);
    int getIntParam(UserParameters id) const;
    int getUniqueId() const { return getIntParam(UniqueID); }
    int getAccessLevel() const { return getIntParam(AccessLevel); }
    int getPredefinedPINsLevel() const { return getIntParam(PredefinedPINs); }
    InternationalString getAccessLevelString() const;
    InternationalString getPredefinedPINsLevelString() const;
    void setAccessLevel(int level) { setParameter(AccessLevel, level); }
    void setPredefinedPINsLevel(int level) { setParameter(PredefinedPINs, level); }
    void setParameter(UserParameters id, int value);
    bool setParameter(UserParameters id, const InternationalString& text);

    // Stores a new Argon2id digest of the password with the encoding name, drops any older
    // digest, and overwrites the caller's text with '0' characters.
    void setPassword(InternationalString& password);
    bool isCorrectPassword(const InternationalString& password) const;
    // The stored digests and encoding name, for a check that may run on another thread.
    PasswordCheck getPasswordCheck() const;
    // True when the password is held only in an older digest form (to be replaced at the
    // next good logon).
    bool hasLegacyPasswordDigest() const;
    // True when the Argon2id digest exists and was made at the current cost.
    bool hasCurrentPasswordDigest() const;

    void changePasswordAtNextLogon(bool mustChange);
    void clearForcePasswordChangeFlag() { changePasswordAtNextLogon(false); }
    bool mustPasswordBeChanged() const;
    bool isSystemDefinedAccount() const { return getUniqueId() < 0; }

    int getFailedLogons() const { return getIntParam(FailedLogons); }
    void setFailedLogons(int count) { setParameter(FailedLogons, count); }

    // Case-insensitive comparison of account names (ASCII and Latin-1 letters fold).
    static bool namesMatch(std::u16string_view a, std::u16string_view b);
    // The unit that namesMatch compares in place of this one.
    static char16_t foldForComparison(char16_t unit);
    // The fixed name a built-in account answers to in every language ("Designer", "Noone");
    // empty for an ordinary account's number.
    static std::u16string_view builtInEncodingName(int uniqueId);

protected:
    InternationalString getUserIdForEncoding() const;

private:
    const UserAccountClassInfo& getUserClassInfo() const;
};
