#pragma once

#include <map>
#include <set>
#include <vector>

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/VParamKey.h"

class AppSettingsParamObject;

// Stores the settings tree and reads it back. It knows the folder of each scope and the
// file of each branch of the tree (a branch without a file name of its own uses that of
// its nearest ancestor). Keys inside providers are full keys: the root's id first.
class AppSettingsProvider {
public:
    using ScopeMap = std::map<VParamKey, int>;
    using BranchMap = std::map<VParamKey, InternationalString>;
    using NameList = std::vector<InternationalString>;

    AppSettingsProvider();
    AppSettingsProvider(const AppSettingsProvider&) = default;
    AppSettingsProvider& operator=(const AppSettingsProvider&) = default;
    virtual ~AppSettingsProvider();

    // The folder of a scope (ends in "/").
    void setPath(int scope, const char16_t* folder);
    // The file of the whole tree.
    void setBranchSpecificPath(const char16_t* fileName);
    // The file of the branch of a key given without the root's id.
    void setBranchSpecificPath(const VParamKey& key, const char16_t* fileName);
    // The branch of a key given without the root's id holds secrets: a file that stores
    // any of it is for its owner alone.
    void setPrivateBranch(const VParamKey& key);

    // Writes the tree; true when every file that had settings was written.
    virtual bool serializeSettings(const ScopeMap& scopes, const AppSettingsParamObject& root) = 0;
    // Fills the settings below the full key from the stored files; true when stored settings were found.
    virtual bool deserializeSettings(AppSettingsParamObject& root, const VParamKey& fullKey,
                                     const NameList& arraySettingNames) = 0;
    // A stored value by the names from the top-level group down; null when none.
    virtual const char16_t* getValueBySerializationName(const NameList& names) const;
    virtual bool removeValueBySerializationName(const NameList& names);

protected:
    InternationalString getBranchSpecificPath(const VParamKey& fullKey) const;
    InternationalString getPath(int scope, const VParamKey& fullKey) const;
    const std::vector<InternationalString>& getScopeSpecificPathList() const { return m_scopeSpecificPath; }
    const BranchMap& getBranchSpecificPathMap() const { return m_branchSpecificPath; }
    // Whether the full key, or a branch it stands in, was declared private.
    bool isPrivate(const VParamKey& fullKey) const;

private:
    std::vector<InternationalString> m_scopeSpecificPath;
    BranchMap m_branchSpecificPath;
    std::set<VParamKey> m_privateBranches;  // full keys
};
