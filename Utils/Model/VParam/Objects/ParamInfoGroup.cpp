#include "Utils/Model/VParam/Objects/ParamInfoGroup.h"

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Base/VAssert.h"

#include <algorithm>

ParamInfoGroup::ParamInfoGroup(int nameId, const std::vector<int>& paramIds) {
    loadName(nameId);
    m_keys.reserve(paramIds.size());
    for (int id : paramIds) {
        m_keys.emplace_back(static_cast<std::uint16_t>(id));
    }
}

ParamInfoGroup::ParamInfoGroup(int nameId, VParamKeyList keys) : m_keys(std::move(keys)) { loadName(nameId); }

void ParamInfoGroup::loadName(int nameId) {
    if (std::optional<InternationalString> name = findStringResource(nameId)) {
        m_name = *name;
    } else {
        VAssertDoAssertion(u"ParamInfoGroup::ParamInfoGroup", __LINE__, "str.LoadString(nameId) == TRUE");
    }
}

void ParamInfoGroup::appendParams(const VParamKeyList& keys) { m_keys.insert(m_keys.end(), keys.begin(), keys.end()); }

void ParamInfoGroup::removeParams(const VParamKeyList& keys) {
    m_keys.erase(std::remove_if(m_keys.begin(), m_keys.end(),
                                [&keys](const VParamKey& key) {
                                    return std::find(keys.begin(), keys.end(), key) != keys.end();
                                }),
                 m_keys.end());
}

void ParamInfoGroup::setParameterNames(const std::vector<unsigned>& stringIds) {
    NameList names;
    names.reserve(stringIds.size());
    for (unsigned id : stringIds) {
        names.push_back(loadStringFromResourceId(static_cast<std::int32_t>(id)));
    }
    m_names = std::move(names);
}

InternationalString ParamInfoGroup::getParameterName(const VParamKey& key) const {
    if (m_names.empty()) {
        return {};
    }
    const auto it = std::find(m_keys.begin(), m_keys.end(), key);
    const auto position = static_cast<std::size_t>(it - m_keys.begin());
    if (it == m_keys.end() || position >= m_names.size()) {
        return {};
    }
    return m_names[position];
}

ParamInfoGroup* ParamInfoGroupList::getGroupByName(const InternationalString& name) const {
    const auto it = std::find_if(m_groups.begin(), m_groups.end(),
                                 [&name](const std::unique_ptr<ParamInfoGroup>& group) { return group->getName() == name; });
    return it != m_groups.end() ? it->get() : nullptr;
}

void ParamInfoGroupList::eraseGroups(const std::vector<unsigned>& stringIds) {
    for (unsigned id : stringIds) {
        const InternationalString name = loadStringFromResourceId(static_cast<std::int32_t>(id));
        if (name.empty()) {
            continue;
        }
        const auto it = std::find_if(m_groups.begin(), m_groups.end(), [&name](const std::unique_ptr<ParamInfoGroup>& group) {
            return group->getName() == name;
        });
        if (it != m_groups.end()) {
            m_groups.erase(it);
        }
    }
}
