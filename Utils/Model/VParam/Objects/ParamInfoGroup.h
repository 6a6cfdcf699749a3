#pragma once

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/VParamKey.h"

#include <memory>
#include <vector>

// A named group of parameter keys that views show under one heading, in display order,
// with optional display names parallel to the keys.
class ParamInfoGroup {
public:
    using NameList = std::vector<InternationalString>;

    // The name from a string number (a number without text is reported).
    ParamInfoGroup(int nameId, const std::vector<int>& paramIds);
    ParamInfoGroup(int nameId, VParamKeyList keys);
    ParamInfoGroup(const ParamInfoGroup&) = default;
    ParamInfoGroup(ParamInfoGroup&&) = default;
    ParamInfoGroup& operator=(const ParamInfoGroup&) = default;
    ParamInfoGroup& operator=(ParamInfoGroup&&) = default;

    const InternationalString& getName() const { return m_name; }
    const VParamKeyList& getParamIdList() const { return m_keys; }
    void appendParams(const VParamKeyList& keys);
    // Removes every key of the group equal to one of `keys`.
    void removeParams(const VParamKeyList& keys);
    void setParameterNames(NameList names) { m_names = std::move(names); }
    void setParameterNames(const std::vector<unsigned>& stringIds);
    // The display name of the key, or "" when it has none.
    InternationalString getParameterName(const VParamKey& key) const;

private:
    void loadName(int nameId);

    InternationalString m_name;
    VParamKeyList m_keys;
    NameList m_names;
};

// A list of groups, owned by the list.
class ParamInfoGroupList {
public:
    using GroupList = std::vector<std::unique_ptr<ParamInfoGroup>>;

    ParamInfoGroupList() = default;

    GroupList& getGroupList() { return m_groups; }
    const GroupList& getConstGroupList() const { return m_groups; }
    // The first group of exactly that name, or null.
    ParamInfoGroup* getGroupByName(const InternationalString& name) const;
    // Destroys the first group named by each string number's text.
    void eraseGroups(const std::vector<unsigned>& stringIds);

private:
    GroupList m_groups;
};
