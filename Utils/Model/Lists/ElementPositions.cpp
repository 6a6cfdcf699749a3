#include "Utils/Model/Lists/ElementPositions.h"

#include <algorithm>
#include <bit>

ElementPositions::ElementPositions(const std::vector<const void*>& elements) {
    // At most half full, so that probes stay short.
    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(elements.size() * 2, 16));
    m_keys.assign(capacity, nullptr);
    m_positions.assign(capacity, -1);
    m_shift = 64U - static_cast<unsigned>(std::countr_zero(capacity));
    const std::size_t mask = capacity - 1;
    for (std::size_t position = 0; position < elements.size(); ++position) {
        const void* const pElement = elements[position];
        if (pElement == nullptr) {
            continue;
        }
        std::size_t slot = slotOf(pElement);
        while (m_keys[slot] != nullptr && m_keys[slot] != pElement) {
            slot = (slot + 1) & mask;
        }
        if (m_keys[slot] == nullptr) {
            m_keys[slot] = pElement;
            m_positions[slot] = static_cast<std::int32_t>(position);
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
    const std::size_t mask = m_keys.size() - 1;
    for (std::size_t slot = slotOf(pElement); m_keys[slot] != nullptr; slot = (slot + 1) & mask) {
        if (m_keys[slot] == pElement) {
            return m_positions[slot];
        }
    }
    return -1;
}
