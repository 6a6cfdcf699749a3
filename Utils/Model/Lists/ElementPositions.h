#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Finds where an element stands in a list of untyped element pointers without a search:
// an open-addressing table from pointer to the position of its first occurrence, built
// once over a list that must outlive it. Null elements are not entered.
class ElementPositions {
public:
    explicit ElementPositions(const std::vector<const void*>& elements);
    // The table reads the list it was built over: a temporary would be gone.
    explicit ElementPositions(std::vector<const void*>&&) = delete;
    ElementPositions(const ElementPositions&) = delete;
    ElementPositions& operator=(const ElementPositions&) = delete;

    // The first position of pElement, or -1.
    std::int32_t find(const void* pElement) const;

private:
    std::size_t slotOf(const void* pElement) const;

    const std::vector<const void*>& m_elements;
    // Positions only, -1 for a free slot: the key is read from the list, which keeps the
    // table a quarter of the size of one holding pointers too.
    std::vector<std::int32_t> m_slots;
    unsigned m_shift;
};
