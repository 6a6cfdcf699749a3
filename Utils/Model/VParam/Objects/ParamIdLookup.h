#pragma once

#include "Utils/Model/VParam/AbstractParamInfo.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

// The map from a parameter id to the index of its parameter in an object of a class:
// every description that creates a parameter counts, in list order from 0; implied
// descriptions create none and get no entry.
//
// Objects look parameters up by id all the time, so besides the ordered map (which
// callers inspect) the lookup keeps a table indexed directly by id when the ids span a
// moderate range, and answers from the map otherwise.
class ParamIdLookup {
public:
    using Map = std::map<std::uint16_t, std::uint16_t>;

    void build(const AbstractParamInfoList& infos);
    void clear();

    bool empty() const { return m_map.empty(); }
    std::size_t size() const { return m_map.size(); }
    const Map& map() const { return m_map; }

    // The index of the id's parameter, or -1.
    int find(std::uint16_t id) const {
        if (!m_direct.empty()) {
            const unsigned offset = static_cast<unsigned>(id) - m_firstId;
            if (offset >= m_direct.size()) {
                return -1;
            }
            const std::uint16_t index = m_direct[offset];
            return index == kNoIndex ? -1 : index;
        }
        const auto it = m_map.find(id);
        return it == m_map.end() ? -1 : it->second;
    }

private:
    static constexpr std::uint16_t kNoIndex = 0xFFFF;
    // Wider id spans are answered from the map rather than by a large, mostly empty table.
    static constexpr unsigned kMaxDirectSpan = 16384;

    Map m_map;
    std::vector<std::uint16_t> m_direct;
    unsigned m_firstId = 0;
};
