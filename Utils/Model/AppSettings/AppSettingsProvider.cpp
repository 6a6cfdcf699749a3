#include "Utils/Model/AppSettings/AppSettingsProvider.h"

#include "Utils/Model/AppSettings/AppSettingsScope.h"
#include "Utils/Model/AppSettings/NearestAncestor.h"
#include "Utils/Model/Base/VAssert.h"

AppSettingsProvider::AppSettingsProvider() = default;
AppSettingsProvider::~AppSettingsProvider() = default;

void AppSettingsProvider::setPath(int scope, const char16_t* folder) {
    if (scope < 0) {
        VAssertDoAssertion(u"AppSettingsProvider::setPath", __LINE__, "scope >= 0");
        return;
    }
    const auto index = static_cast<std::size_t>(scope);
    if (m_scopeSpecificPath.size() <= index) {
        m_scopeSpecificPath.resize(index + 1);
    }
    m_scopeSpecificPath[index] = folder;
}

void AppSettingsProvider::setBranchSpecificPath(const char16_t* fileName) {
    m_branchSpecificPath[VParamKey(AppSettings::MainAppSettingsInfo)] = fileName;
}

void AppSettingsProvider::setBranchSpecificPath(const VParamKey& key, const char16_t* fileName) {
    if (key.getTopLevelId() == AppSettings::MainAppSettingsInfo) {
        VAssertDoAssertion(u"AppSettingsProvider::setBranchSpecificPath", __LINE__,
                           "key.getTopLevelId() != AppSettings::MainAppSettingsInfo");
        return;
    }
    VParamKey fullKey = key;
    fullKey.addTopLevel(AppSettings::MainAppSettingsInfo);
    m_branchSpecificPath[fullKey] = fileName;
}

void AppSettingsProvider::setPrivateBranch(const VParamKey& key) {
    VParamKey fullKey = key;
    fullKey.addTopLevel(AppSettings::MainAppSettingsInfo);
    m_privateBranches.insert(fullKey);
}

bool AppSettingsProvider::isPrivate(const VParamKey& fullKey) const {
    return findNearestAncestorEntry(m_privateBranches, fullKey) != m_privateBranches.end();
}

const char16_t* AppSettingsProvider::getValueBySerializationName(const NameList& /*names*/) const {
    VAssertDoAssertion(u"AppSettingsProvider::getValueBySerializationName", __LINE__, "false");
    return nullptr;
}

bool AppSettingsProvider::removeValueBySerializationName(const NameList& /*names*/) {
    VAssertDoAssertion(u"AppSettingsProvider::removeValueBySerializationName", __LINE__, "false");
    return false;
}

InternationalString AppSettingsProvider::getBranchSpecificPath(const VParamKey& fullKey) const {
    const auto it = findNearestAncestorEntry(m_branchSpecificPath, fullKey);
    if (it == m_branchSpecificPath.end()) {
        VAssertDoAssertion(u"AppSettingsProvider::getBranchSpecificPath", __LINE__, "false");
        return {};
    }
    return it->second;
}

InternationalString AppSettingsProvider::getPath(int scope, const VParamKey& fullKey) const {
    if (scope < 0 || static_cast<std::size_t>(scope) >= m_scopeSpecificPath.size()) {
        VAssertDoAssertion(u"AppSettingsProvider::getPath", __LINE__, "scope < m_scopeSpecificPath.size()");
        return {};
    }
    if (scope == AppSettings::UseParentScope) {
        VAssertDoAssertion(u"AppSettingsProvider::getPath", __LINE__, "scope != AppSettings::UseParentScope");
        return {};
    }
    const InternationalString& folder = m_scopeSpecificPath[static_cast<std::size_t>(scope)];
    if (folder.empty()) {
        VAssertDoAssertion(u"AppSettingsProvider::getPath", __LINE__, "!m_scopeSpecificPath[scope].empty()");
        return {};
    }
    InternationalString path = folder;
    if (path.back() != u'/') {
        path += u'/';
    }
    return path + getBranchSpecificPath(fullKey);
}
