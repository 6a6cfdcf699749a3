#include "Utils/Model/VParam/Objects/ParamIdLookup.h"

#include "Utils/Model/VParam/Enum/EnumParam.h"

void ParamIdLookup::build(const AbstractParamInfoList& infos) {
    clear();
    std::uint16_t counter = 0;
    for (const AbstractParamInfo* info : infos) {
        if (info == nullptr || dynamic_cast<const ImpliedParamInfo*>(info) != nullptr) {
            continue;
        }
        m_map.emplace(info->getId(), counter);
        ++counter;
    }
    if (m_map.empty()) {
        return;
    }
    const unsigned first = m_map.begin()->first;
    const unsigned span = static_cast<unsigned>(m_map.rbegin()->first) - first + 1;
    if (span > kMaxDirectSpan) {
        return;
    }
    m_firstId = first;
    m_direct.assign(span, kNoIndex);
    for (const auto& [id, index] : m_map) {
        m_direct[id - first] = index;
    }
}

void ParamIdLookup::clear() {
    m_map.clear();
    m_direct.clear();
    m_firstId = 0;
}
