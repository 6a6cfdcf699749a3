#include "Utils/Model/Security/AccessLevelManager.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Security/AccessLevels.h"
#include "Utils/Model/VParam/Enum/SparseStringMapper.h"

#include <algorithm>

AccessLevelManager::AccessLevelManager() { resetToStandardLevels(); }

AccessLevelManager::~AccessLevelManager() = default;

void AccessLevelManager::resetToStandardLevels() {
    std::vector<int> names{32071, 33583, 33533, 33534};
    setAccessLevels({AccessLevels::NoAccess, AccessLevels::Basic, AccessLevels::User, AccessLevels::Administrator},
                    names);
}

const StringMapper& AccessLevelManager::getAccessLevelMapper() const {
    if (m_pUserMapper == nullptr) {
        VAssertDoAssertion(u"AccessLevelManager::getAccessLevelMapper", __LINE__, "m_pUserMapper != NULL");
        static const SparseStringMapper empty;
        return empty;
    }
    return *m_pUserMapper;
}

void AccessLevelManager::setAccessLevels(const std::vector<int>& levels, std::vector<int>& nameStringIds) {
    m_pUserMapper.reset();
    m_accessLevels = levels;
    const SparseStringMapper::IdList ids(nameStringIds.begin(), nameStringIds.end());
    const SparseStringMapper::IdList values(levels.begin(), levels.end());
    m_pUserMapper = std::make_unique<SparseStringMapper>(ids, values);
}

int AccessLevelManager::getNextLeastPrivilegedAccessLevel(int level) const {
    if (m_accessLevels.empty()) {
        VAssertDoAssertion(u"AccessLevelManager::getNextLeastPrivilegedAccessLevel", __LINE__,
                           "!accessLevels.empty()");
        return -1;
    }
    const auto it = std::find(m_accessLevels.begin(), m_accessLevels.end(), level);
    if (it == m_accessLevels.end()) {
        return -1;
    }
    const auto next = std::next(it);
    return next == m_accessLevels.end() ? level : *next;
}
