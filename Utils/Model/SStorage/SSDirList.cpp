#include "Utils/Model/SStorage/SSDirList.h"

#include <algorithm>

bool SSDirList::doesEntryExist(const InternationalString& name, std::uint32_t type) const {
    return std::any_of(m_list.begin(), m_list.end(),
                       [&](const auto& info) { return info->type == type && info->name == name; });
}

std::size_t SSDirList::getEntryCount(std::uint32_t type) const {
    return static_cast<std::size_t>(
        std::count_if(m_list.begin(), m_list.end(), [type](const auto& info) { return info->type == type; }));
}

const InternationalString* SSDirList::getFirstEntryName(std::uint32_t type) const {
    const auto it =
        std::find_if(m_list.begin(), m_list.end(), [type](const auto& info) { return info->type == type; });
    return it == m_list.end() ? nullptr : &(*it)->name;
}
