#pragma once

#include "Utils/Model/VParam/Objects/ParamObjectXMLSerializer.h"
#include "Utils/Model/AppSettings/AppSettingsProvider.h"

#include <functional>

// Writes one settings file's share of the tree: the values whose file (that of their
// nearest ancestor with a file name) and scope (that of their nearest ancestor with a
// scope) are the target's. Groups without such a value are left out, and no element
// carries an id: settings files match their entries by name alone.
class AppSettingsXMLSerializer : public ParamObjectXMLSerializer {
public:
    AppSettingsXMLSerializer(const AppSettingsProvider::ScopeMap& scopes, const AppSettingsProvider::BranchMap& branchPaths,
                             const InternationalString& fileName, int scope);

    bool haveSerializedAtLeastOneSetting() const { return m_haveSerializedAtLeastOneSetting; }
    // Whether a value written is one the predicate calls private (by its full key).
    bool haveSerializedPrivateSetting() const { return m_haveSerializedPrivateSetting; }
    void setPrivacyTest(std::function<bool(const VParamKey& fullKey)> isPrivate) { m_isPrivate = std::move(isPrivate); }

    // The group's element, or null when nothing of it belongs to the target.
    std::unique_ptr<XMLNode> serializeParamObject(const ParamObject& object) const override;

protected:
    std::unique_ptr<XMLNode> serializeVParam(const VParam& param, const ObjectClassInfo& classInfo) const override;

private:
    int getScopeForKey(const VParamKey& fullKey) const;
    InternationalString getFilenameForKey(const VParamKey& fullKey) const;

    const AppSettingsProvider::ScopeMap& m_scopes;
    const AppSettingsProvider::BranchMap& m_branchSpecificPath;
    const InternationalString& m_targetFilename;
    int m_targetScope;
    // Where the walk is: the writer's interface is const, the walk is not.
    std::function<bool(const VParamKey&)> m_isPrivate;
    mutable bool m_haveSerializedAtLeastOneSetting = false;
    mutable bool m_haveSerializedPrivateSetting = false;
    mutable int m_currentScope;
    mutable InternationalString m_currentFilename;
    mutable VParamKey m_currentKey{0};
    mutable bool m_atRoot = true;
};
