#include "Utils/Model/AppSettings/AppSettingsXMLSerializer.h"

#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"
#include "Utils/Model/VParam/Objects/ParamObject.h"
#include "Utils/Model/AppSettings/AppSettingsScope.h"
#include "Utils/Model/VParam/VParam.h"
#include "Utils/Model/XML/XMLNode.h"

AppSettingsXMLSerializer::AppSettingsXMLSerializer(const AppSettingsProvider::ScopeMap& scopes,
                                                   const AppSettingsProvider::BranchMap& branchPaths,
                                                   const InternationalString& fileName, int scope)
    : m_scopes(scopes),
      m_branchSpecificPath(branchPaths),
      m_targetFilename(fileName),
      m_targetScope(scope),
      m_currentScope(AppSettings::AppSpecificScope) {}

int AppSettingsXMLSerializer::getScopeForKey(const VParamKey& fullKey) const {
    const auto it = m_scopes.find(fullKey);
    return it != m_scopes.end() ? it->second : m_currentScope;
}

InternationalString AppSettingsXMLSerializer::getFilenameForKey(const VParamKey& fullKey) const {
    const auto it = m_branchSpecificPath.find(fullKey);
    return it != m_branchSpecificPath.end() ? it->second : m_currentFilename;
}

std::unique_ptr<XMLNode> AppSettingsXMLSerializer::serializeParamObject(const ParamObject& object) const {
    const VParamKey savedKey = m_currentKey;
    const int savedScope = m_currentScope;
    const InternationalString savedFilename = m_currentFilename;
    const bool savedAtRoot = m_atRoot;

    const std::uint16_t classId = object.getObjClassInfo().getId();
    if (m_atRoot) {
        m_currentKey = VParamKey(classId);
        m_atRoot = false;
    } else {
        m_currentKey.addLevel(classId);
    }
    m_currentScope = getScopeForKey(m_currentKey);
    m_currentFilename = getFilenameForKey(m_currentKey);

    std::unique_ptr<XMLNode> element = ParamObjectXMLSerializer::serializeParamObject(object);
    if (element->getChildCount() > 0) {
        element->eraseAttribute(getIdString());
    } else {
        element.reset();
    }

    m_currentKey = savedKey;
    m_currentScope = savedScope;
    m_currentFilename = savedFilename;
    m_atRoot = savedAtRoot;
    return element;
}

std::unique_ptr<XMLNode> AppSettingsXMLSerializer::serializeVParam(const VParam& param,
                                                                   const ObjectClassInfo& classInfo) const {
    VParamKey key = m_currentKey;
    key.addLevel(param.getId());
    if (getFilenameForKey(key) != m_targetFilename || getScopeForKey(key) != m_targetScope) {
        return nullptr;
    }
    std::unique_ptr<XMLNode> element = ParamObjectXMLSerializer::serializeVParam(param, classInfo);
    if (element != nullptr) {
        m_haveSerializedAtLeastOneSetting = true;
        m_haveSerializedPrivateSetting = m_haveSerializedPrivateSetting || (m_isPrivate && m_isPrivate(key));
        element->eraseAttribute(getIdString());
    }
    return element;
}
