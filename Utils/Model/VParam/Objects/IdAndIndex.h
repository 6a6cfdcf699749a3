#pragma once

#include <cstdint>
#include <vector>

// A reference to a serialization message: the message id and which of its records is
// meant. Class infos list the messages that serialize an element this way, and the
// parameter-to-message map answers with them.
struct IdAndIndex {
    // The whole message, without an index.
    static constexpr std::int32_t WholeMessage = -1;
    // Only in the parameter-to-message table: the index is the parameter key's id one
    // level above the level that was found.
    static constexpr std::int32_t IndexFromKey = -2;

    std::uint16_t id = 0;
    std::int32_t index = WholeMessage;

    // The order key: the id in the high half and index + 1 in the low half, so for one id
    // the whole message sorts before its records 0, 1, 2 ... The sum is taken unsigned, so
    // IndexFromKey gives 0xFFFFFFFF (after everything) and no index overflows.
    std::uint32_t orderKey() const {
        return (static_cast<std::uint32_t>(id) << 16) | (static_cast<std::uint32_t>(index) + 1u);
    }

    friend bool operator==(const IdAndIndex& left, const IdAndIndex& right) {
        return left.id == right.id && left.index == right.index;
    }
    friend bool operator<(const IdAndIndex& left, const IdAndIndex& right) {
        return left.orderKey() < right.orderKey();
    }
};

// Sorts the references by their order and drops repeated ones. Distinct pairs can share
// an order key (an index above 0xFFFE spills into the id half), so pairs of one key are
// further ordered by id and index: a repeat always ends up next to its twin and goes.
void sortAndRemoveRepeats(std::vector<IdAndIndex>& references);
