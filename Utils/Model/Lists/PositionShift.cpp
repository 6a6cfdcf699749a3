#include "Utils/Model/Lists/PositionShift.h"

#include <algorithm>

PositionShift PositionShift::forInsertion(const std::vector<std::int32_t>& inserted, std::size_t oldSize) {
    // The k-th inserted position (from 0) lands after the old elements below inserted[k] - k.
    std::vector<std::int32_t> thresholds;
    thresholds.reserve(inserted.size());
    for (std::size_t k = 0; k < inserted.size(); ++k) {
        thresholds.push_back(inserted[k] - static_cast<std::int32_t>(k));
    }
    return PositionShift(thresholds, 1, oldSize);
}

PositionShift PositionShift::forRemoval(const std::vector<std::int32_t>& removed, std::size_t oldSize) {
    std::vector<std::int32_t> thresholds;
    thresholds.reserve(removed.size());
    for (const std::int32_t position : removed) {
        thresholds.push_back(position + 1);
    }
    return PositionShift(thresholds, -1, oldSize);
}

PositionShift::PositionShift(const std::vector<std::int32_t>& thresholds, std::int32_t step, std::size_t oldSize)
    : m_firstMoved(thresholds.empty() ? static_cast<std::int32_t>(oldSize) : thresholds.front()), m_step(step) {
    const auto limit = static_cast<std::int32_t>(oldSize);
    if (thresholds.size() <= 1 || m_firstMoved >= limit) {
        return;
    }
    m_offsets.resize(static_cast<std::size_t>(limit - m_firstMoved));
    std::int32_t offset = 0;
    std::size_t next = 0;
    for (std::int32_t position = m_firstMoved; position < limit; ++position) {
        while (next < thresholds.size() && thresholds[next] <= position) {
            offset += step;
            ++next;
        }
        m_offsets[static_cast<std::size_t>(position - m_firstMoved)] = offset;
    }
}
