#include "Utils/Model/Lists/ElementPositions.h"

#include <algorithm>
#include <bit>

ElementPositions::ElementPositions(const std::vector<const void*>& elements) : m_elements(elements) {
    // At most half full, so that probes stay short.
    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(elements.size() * 2, 16));
    m_slots.assign(capacity, -1);
    m_shift = 64U - static_cast<unsigned>(std::countr_zero(capacity));
    const std::size_t mask = capacity - 1;
    for (std::size_t position = 0; position < elements.size(); ++position) {
        const void* const pElement = elements[position];
        if (pElement == nullptr) {
            continue;
        }
        std::size_t slot = slotOf(pElement);
        while (m_slots[slot] >= 0 && elements[static_cast<std::size_t>(m_slots[slot])] != pElement) {
            slot = (slot + 1) & mask;
        }
        if (m_slots[slot] < 0) {
            m_slots[slot] = static_cast<std::int32_t>(position);
        }
    }
}

std::size_t ElementPositions::slotOf(const void* pElement) const {
    // Fibonacci hashing: the multiplication spreads the aligned low bits of an address.
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pElement));
    return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ULL) >> m_shift);
}

std::int32_t ElementPositions::find(const void* pElement) const {
    if (pElement == nullptr) {
        return -1;
    }
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = slotOf(pElement); m_slots[slot] >= 0; slot = (slot + 1) & mask) {
        const std::int32_t position = m_slots[slot];
        if (m_elements[static_cast<std::size_t>(position)] == pElement) {
            return position;
        }
    }
    return -1;
}
