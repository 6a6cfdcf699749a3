#include "Utils/Model/Security/SecurityPassword.h"

#include "Utils/Model/CoreUtils/Text/InternationalMsg.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Security/PasswordDigest.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"

#include <array>

const char16_t* const SecurityPassword::DEFAULT_PASSWORD = u"582917364150";

namespace {

constexpr std::int32_t kHelpTextId = 448;

enum class CharClass { Digit, Upper, Lower, Other };

// One rule for every caller, independent of the process locale: ASCII and Latin-1 letters
// and digits are classified as such; every other code unit (punctuation, spaces and all
// units above 255) counts as "other".
CharClass classify(char16_t unit) {
    if (unit >= u'0' && unit <= u'9') {
        return CharClass::Digit;
    }
    if ((unit >= u'A' && unit <= u'Z') || (unit >= 0xC0 && unit <= 0xDE && unit != 0xD7)) {
        return CharClass::Upper;
    }
    if ((unit >= u'a' && unit <= u'z') || (unit >= 0xDF && unit <= 0xFF && unit != 0xF7) || unit == 0xAA ||
        unit == 0xB5 || unit == 0xBA) {
        return CharClass::Lower;
    }
    return CharClass::Other;
}

}  // namespace

SecurityPassword::SecurityPassword() : m_key(calculateKeyForPassword(DEFAULT_PASSWORD)) {}

SecurityPassword::SecurityPassword(const char16_t* password) {
    if (!isValidPassword(password)) {
        VAssertDoAssertion(u"SecurityPassword::SecurityPassword", __LINE__, "isValidPassword(pPassword)");
        return;
    }
    m_key = calculateKeyForPassword(password);
}

bool SecurityPassword::isCorrect(const char16_t* password) const {
    if (!isValidPassword(password)) {
        return false;
    }
    std::array<unsigned char, 16> candidate{};
    PasswordDigest::legacyMd5(password, u"", candidate);
    const Key128Bit stored = getPasswordKey();
    const bool correct = PasswordDigest::constantTimeEqual(candidate.data(), stored.getData(), candidate.size());
    PasswordDigest::wipe(candidate.data(), candidate.size());
    return correct;
}

bool SecurityPassword::change(const char16_t* oldPassword, const char16_t* newPassword) {
    if (!isValidPassword(newPassword) || !isCorrect(oldPassword)) {
        return false;
    }
    m_key = calculateKeyForPassword(newPassword);
    return true;
}

bool SecurityPassword::isValidPassword(const char16_t* password) {
    return password != nullptr && meetsRules(password);
}

bool SecurityPassword::isValidPassword(const InternationalString& password) { return meetsRules(password); }

bool SecurityPassword::meetsRules(std::u16string_view password) {
    return isSizeValid(password) && has3CharacterTypes(password) && isThreeSameCharInRowNotPresent(password);
}

bool SecurityPassword::isSizeValid(std::u16string_view password) {
    return password.size() >= static_cast<std::size_t>(minimumLength) &&
           password.size() <= static_cast<std::size_t>(maximumLength);
}

bool SecurityPassword::has3CharacterTypes(std::u16string_view password) {
    std::array<bool, 4> seen{};
    for (char16_t unit : password) {
        seen[static_cast<std::size_t>(classify(unit))] = true;
    }
    int classes = 0;
    for (bool present : seen) {
        classes += present ? 1 : 0;
    }
    return classes >= 3;
}

bool SecurityPassword::isThreeSameCharInRowNotPresent(std::u16string_view text) {
    for (std::size_t i = 2; i < text.size(); ++i) {
        if (text[i] == text[i - 1] && text[i] == text[i - 2]) {
            return false;
        }
    }
    return true;
}

InternationalString SecurityPassword::getHelp() {
    return InternationalMsg(kHelpTextId, minimumLength, maximumLength).getString();
}

const StringParamInfo& SecurityPassword::getSecurityPasswordParamInfo() {
    static const StringParamInfo s_securityPasswordStringParamInfo(13, 0, 0, nullptr, false, false, 0, maximumLength,
                                                                   nullptr);
    return s_securityPasswordStringParamInfo;
}

void SecurityPassword::wipe(InternationalString& text) {
    for (char16_t& unit : text) {
        // volatile: the overwrite must not be dropped as a dead store.
        *static_cast<volatile char16_t*>(&unit) = u'0';
    }
}

Key128Bit SecurityPassword::calculateKeyForPassword(const char16_t* password) {
    if (!isValidPassword(password)) {
        VAssertDoAssertion(u"SecurityPassword::calculateKeyForPassword", __LINE__, "isValidPassword(pPassword)");
        return Key128Bit();
    }
    std::array<unsigned char, 16> digest{};
    PasswordDigest::legacyMd5(password, u"", digest);
    const Key128Bit key(digest.data(), static_cast<std::int32_t>(digest.size()));
    PasswordDigest::wipe(digest.data(), digest.size());
    return key;
}
