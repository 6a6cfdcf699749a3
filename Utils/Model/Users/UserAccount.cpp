#include "Utils/Model/Users/UserAccount.h"

#include "Utils/Model/Users/UserAccountClassInfo.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Security/PasswordCheck.h"
#include "Utils/Model/Security/PasswordDigest.h"
#include "Utils/Model/Security/SecurityPassword.h"
#include "Utils/Model/VParam/BaseIntegerParam.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/Enum/StringMapper.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/RawBufferParam.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"

UserAccount::UserAccount(const UserAccountClassInfo& classInfo) : ParamObject(classInfo) {}

UserAccount::UserAccount(const UserAccount& other) = default;

UserAccount& UserAccount::operator=(const UserAccount& other) {
    ParamObject::operator=(other);
    return *this;
}

UserAccount::~UserAccount() = default;

std::unique_ptr<ParamObject> UserAccount::cloneObj() const { return std::make_unique<UserAccount>(*this); }

const UserAccountClassInfo& UserAccount::getUserClassInfo() const {
    return static_cast<const UserAccountClassInfo&>(getObjClassInfo());
}

char16_t UserAccount::foldForComparison(char16_t unit) {
    if ((unit >= u'A' && unit <= u'Z') || (unit >= 0xC0 && unit <= 0xDE && unit != 0xD7)) {
        return static_cast<char16_t>(unit + 0x20);
    }
    return unit;
}

bool UserAccount::namesMatch(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldForComparison(a[i]) != foldForComparison(b[i])) {
            return false;
        }
    }
    return true;
}

bool UserAccount::operator==(const char16_t* name) const {
    if (name == nullptr) {
        return false;
    }
    if (namesMatch(getUserId(), name)) {
        return true;
    }
    return isSystemDefinedAccount() && namesMatch(getUserIdForEncoding(), name);
}

std::u16string_view UserAccount::builtInEncodingName(int uniqueId) {
    switch (uniqueId) {
        case DesignerUniqueId:
            return u"Designer";
        case NooneUniqueId:
            return u"Noone";
        default:
            return {};
    }
}

InternationalString UserAccount::getUserIdForEncoding() const {
    const std::u16string_view builtIn = builtInEncodingName(getUniqueId());
    return builtIn.empty() ? getUserId() : InternationalString(builtIn);
}

InternationalString UserAccount::getStringParam(UserParameters id) const {
    const AbstractParam* pParam = getParam(static_cast<std::uint16_t>(id));
    if (pParam == nullptr) {
        VAssertDoAssertion(u"UserAccount::getStringParam", __LINE__, "pParam != NULL");
        return {};
    }
    const auto* pStringParam = dynamic_cast<const StringParam*>(pParam);
    if (pStringParam == nullptr) {
        VAssertDoAssertion(u"UserAccount::getStringParam", __LINE__, "pStringParam != NULL");
        return {};
    }
    if (pStringParam->isEmpty()) {
        VAssertDoAssertion(u"UserAccount::getStringParam", __LINE__, "!isEmpty()");
        return {};
    }
    return pStringParam->toString();
}

const BoolParam* UserAccount::getBoolParam(UserParameters id) const {
    const AbstractParam* pParam = getParam(static_cast<std::uint16_t>(id));
    if (pParam == nullptr) {
        VAssertDoAssertion(u"UserAccount::getBoolParam", __LINE__, "pParam != NULL");
        return nullptr;
    }
    const auto* pBoolParam = dynamic_cast<const BoolParam*>(pParam);
    if (pBoolParam == nullptr) {
        VAssertDoAssertion(u"UserAccount::getBoolParam", __LINE__, "pBoolParam != NULL");
    }
    return pBoolParam;
}

BoolParam* UserAccount::getBoolParam(UserParameters id) {
    return const_cast<BoolParam*>(static_cast<const UserAccount&>(*this).getBoolParam(id));
}

int UserAccount::getIntParam(UserParameters id) const {
    const auto* pIntParam = dynamic_cast<const BaseIntegerParam*>(getParam(static_cast<std::uint16_t>(id)));
    if (pIntParam == nullptr) {
        VAssertDoAssertion(u"UserAccount::getIntParam", __LINE__, "pIntParam != NULL");
        return 0;
    }
    return static_cast<int>(pIntParam->getValueAsLong());
}

InternationalString UserAccount::getAccessLevelString() const {
    return getUserClassInfo().getAccessLevelStringMapper().getString(getAccessLevel());
}

InternationalString UserAccount::getPredefinedPINsLevelString() const {
    return getUserClassInfo().getPredefinedPINsStringMapper().getString(getPredefinedPINsLevel());
}

void UserAccount::setParameter(UserParameters id, int value) {
    AbstractParam* pParam = getEditableParam(static_cast<std::uint16_t>(id));
    if (pParam == nullptr) {
        VAssertDoAssertion(u"UserAccount::setParameter", __LINE__, "pParam != NULL");
        return;
    }
    auto* pIntParam = dynamic_cast<IntegerParam*>(pParam);
    if (pIntParam == nullptr) {
        VAssertDoAssertion(u"UserAccount::setParameter", __LINE__, "pIntParam != NULL");
        return;
    }
    pIntParam->setValue(value, true);
}

bool UserAccount::setParameter(UserParameters id, const InternationalString& text) {
    auto* pParam = dynamic_cast<VParam*>(getEditableParam(static_cast<std::uint16_t>(id)));
    if (pParam == nullptr) {
        VAssertDoAssertion(u"UserAccount::setParameter", __LINE__, "pParam != NULL");
        return false;
    }
    return pParam->fromString(text.c_str());
}

void UserAccount::setPassword(InternationalString& password) {
    const std::string digest = PasswordDigest::hashArgon2id(password, getUserIdForEncoding());
    SecurityPassword::wipe(password);
    if (digest.empty()) {
        VAssertDoAssertion(u"UserAccount::setPassword", __LINE__, "!digest.empty()");
        return;
    }
    setParameter(PasswordHash, InternationalString::fromAscii(digest));
    if (auto* pLegacy = dynamic_cast<RawBufferParam*>(getEditableParam(static_cast<std::uint16_t>(Password)))) {
        pLegacy->setBytes(RawBufferParam::Bytes{});
    }
}

bool UserAccount::isCorrectPassword(const InternationalString& password) const {
    return getPasswordCheck().matches(password);
}

PasswordCheck UserAccount::getPasswordCheck() const {
    const auto* pLegacy = dynamic_cast<const RawBufferParam*>(getParam(static_cast<std::uint16_t>(Password)));
    std::vector<unsigned char> legacy;
    if (pLegacy != nullptr) {
        legacy.assign(pLegacy->getBytes().begin(), pLegacy->getBytes().end());
    }
    return PasswordCheck(getStringParam(PasswordHash).toUtf8(), std::move(legacy), getUserIdForEncoding());
}

bool UserAccount::hasLegacyPasswordDigest() const {
    const auto* pLegacy = dynamic_cast<const RawBufferParam*>(getParam(static_cast<std::uint16_t>(Password)));
    return getStringParam(PasswordHash).empty() && pLegacy != nullptr && !pLegacy->getBytes().empty();
}

bool UserAccount::hasCurrentPasswordDigest() const {
    const InternationalString encoded = getStringParam(PasswordHash);
    return !encoded.empty() && !PasswordDigest::needsRehash(encoded.toUtf8());
}

void UserAccount::changePasswordAtNextLogon(bool mustChange) {
    if (BoolParam* pBoolParam = getBoolParam(ForcePasswordChange)) {
        pBoolParam->setValue(mustChange, true);
    }
}

bool UserAccount::mustPasswordBeChanged() const {
    const BoolParam* pBoolParam = getBoolParam(ForcePasswordChange);
    if (pBoolParam == nullptr) {
        return true;
    }
    if (pBoolParam->isEmpty()) {
        VAssertDoAssertion(u"UserAccount::mustPasswordBeChanged", __LINE__, "!isEmpty()");
        return true;
    }
    return pBoolParam->getValue();
}
