#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Where the positions of a list's old elements go when some are inserted or removed in one
// batch: old position e moves to e + (insertions before it), or e - (removals before it).
// The table for a batch is built once, so that shifting every entry of an index costs one
// lookup each; a single insertion or removal needs no table.
class PositionShift {
public:
    // inserted: positions after the insertion, ascending and distinct.
    static PositionShift forInsertion(const std::vector<std::int32_t>& inserted, std::size_t oldSize);
    // removed: positions before the removal, ascending and distinct. Removed positions
    // themselves are not to be asked for.
    static PositionShift forRemoval(const std::vector<std::int32_t>& removed, std::size_t oldSize);

    // The lowest old position that moves; those below it stay.
    std::int32_t firstMoved() const { return m_firstMoved; }

    std::int32_t operator()(std::int32_t oldPosition) const {
        if (oldPosition < m_firstMoved) {
            return oldPosition;
        }
        if (m_offsets.empty()) {
            return oldPosition + m_step;
        }
        return oldPosition + m_offsets[static_cast<std::size_t>(oldPosition - m_firstMoved)];
    }

private:
    // thresholds: ascending old positions from which one more step applies.
    PositionShift(const std::vector<std::int32_t>& thresholds, std::int32_t step, std::size_t oldSize);

    std::int32_t m_firstMoved;
    std::int32_t m_step;
    std::vector<std::int32_t> m_offsets;
};
