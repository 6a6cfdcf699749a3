#pragma once

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/Key128Bit.h"

#include <string_view>

class StringParamInfo;

// The rules every password of the program's own users must meet, and a password object
// that keeps only the 128-bit digest of its text (never the text itself).
class SecurityPassword {
public:
    // The password the built-in accounts start with; they must change it at their first
    // logon. Hosts read the effective value through the accounts' settings, whose default
    // this is.
    static const char16_t* const DEFAULT_PASSWORD;
    static constexpr int keySize = 17;
    static constexpr int minimumLength = 10;
    static constexpr int maximumLength = 128;

    SecurityPassword();
    explicit SecurityPassword(const char16_t* password);
    SecurityPassword(const SecurityPassword&) = default;
    SecurityPassword(SecurityPassword&&) = default;
    SecurityPassword& operator=(const SecurityPassword&) = default;
    SecurityPassword& operator=(SecurityPassword&&) = default;

    bool isCorrect(const char16_t* password) const;
    virtual bool change(const char16_t* oldPassword, const char16_t* newPassword);

    static bool isValidPassword(const char16_t* password);
    static bool isValidPassword(const InternationalString& password);
    static InternationalString getHelp();
    static const StringParamInfo& getSecurityPasswordParamInfo();

    // Overwrites the text in place with as many '0' characters as it has.
    static void wipe(InternationalString& text);

    // The rules read the text where it is: no copy of a password is made to check it.
    static bool isSizeValid(std::u16string_view password);
    static bool has3CharacterTypes(std::u16string_view password);
    static bool isThreeSameCharInRowNotPresent(std::u16string_view password);

private:
    static bool meetsRules(std::u16string_view password);
    virtual Key128Bit getPasswordKey() const { return m_key; }
    static Key128Bit calculateKeyForPassword(const char16_t* password);

    Key128Bit m_key;
};
