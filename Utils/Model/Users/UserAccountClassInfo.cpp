#include "Utils/Model/Users/UserAccountClassInfo.h"

#include "Utils/Model/Users/UserAccount.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/Enum/EnumParamInfo.h"
#include "Utils/Model/VParam/Enum/SparseStringMapper.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/Key128BitParam.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"

#include <limits>

UserAccountClassInfo::UserAccountClassInfo() : ExtendableObjectClassInfo(1115, 0) { appendAccountParameters(); }

UserAccountClassInfo::~UserAccountClassInfo() = default;

std::unique_ptr<ParamObject> UserAccountClassInfo::createParamObject() const {
    return std::make_unique<UserAccount>(*this);
}

const StringMapper& UserAccountClassInfo::getAccessLevelStringMapper() const {
    if (m_pAccessLevelMapper == nullptr) {
        m_pAccessLevelMapper = std::make_unique<SparseStringMapper>(SparseStringMapper::IdList{32071, 33533, 33534, 1116},
                                                                    SparseStringMapper::IdList{2, 5, 10, 50});
    }
    return *m_pAccessLevelMapper;
}

const StringMapper& UserAccountClassInfo::getPredefinedPINsStringMapper() const {
    if (m_pPredefinedPINsMapper == nullptr) {
        m_pPredefinedPINsMapper = std::make_unique<SparseStringMapper>(
            SparseStringMapper::IdList{537, 33583, 33533, 33534}, SparseStringMapper::IdList{0, 2, 5, 10});
    }
    return *m_pPredefinedPINsMapper;
}

void UserAccountClassInfo::appendAccountParameters() {
    constexpr auto minInt = std::numeric_limits<std::int32_t>::min();
    constexpr auto maxInt = std::numeric_limits<std::int32_t>::max();
    OwnedInfoList infos;
    infos.push_back(std::make_unique<StringParamInfo>(UserAccount::UserId, 1103, 0, u"UserId", false, false, 0,
                                                      maximumNameLength, nullptr));
    infos.push_back(std::make_unique<StringParamInfo>(UserAccount::FullName, 1104, 0, u"FullName", false, false, 0,
                                                      maximumNameLength, nullptr));
    infos.push_back(std::make_unique<Key128BitParamInfo>(UserAccount::Password, 439, 0, u"Password", false, false));
    infos.push_back(std::make_unique<EnumParamInfo>(UserAccount::AccessLevel, getAccessLevelStringMapper(), 2, 915, 0,
                                                    u"AccessLevel", false, false, false));
    infos.push_back(
        std::make_unique<BoolParamInfo>(UserAccount::ForcePasswordChange, true, 1106, 0, u"ForcePasswordChange", false,
                                        false));
    infos.push_back(std::make_unique<EnumParamInfo>(UserAccount::PredefinedPINs, getPredefinedPINsStringMapper(), 0,
                                                    1105, 0, u"PredefinedPINs", false, false, false));
    infos.push_back(std::make_unique<StringParamInfo>(UserAccount::Details, 1107, 0, u"Details", false, false, 0,
                                                      maximumDetailsLength, nullptr));
    infos.push_back(std::make_unique<IntegerParamInfo>(UserAccount::UniqueID, 0, 33643, 0, u"UniqueID", false, false,
                                                       minInt, maxInt));
    // Argon2id digests in libsodium's encoded form are ASCII and shorter than 128 units.
    infos.push_back(std::make_unique<StringParamInfo>(UserAccount::PasswordHash, 439, 0, u"PasswordHash", false, false,
                                                      0, 128, nullptr));
    infos.push_back(std::make_unique<IntegerParamInfo>(UserAccount::FailedLogons, 0, 0, 0, u"FailedLogons", false,
                                                       false, 0, 1000));
    appendParameters(std::move(infos));
}
