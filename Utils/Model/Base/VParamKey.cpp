#include "Utils/Model/Base/VParamKey.h"

#include "Utils/Model/Base/VAssert.h"

#include <algorithm>
#include <stdexcept>
#include <string>

template <class IdT, IdT NoId>
void VParamKeyT<IdT, NoId>::report(const char16_t* function, const char* expression) {
    VAssertDoAssertion(function, __LINE__, expression);
}

template <class IdT, IdT NoId>
InternationalString VParamKeyT<IdT, NoId>::decimal(IdT id) {
    return InternationalString::fromAscii(std::to_string(id));
}

template <class IdT, IdT NoId>
void VParamKeyT<IdT, NoId>::throwLevelOutOfRange() {
    throw std::out_of_range("invalid vector subscript");
}

template <class IdT, IdT NoId>
IdT* VParamKeyT<IdT, NoId>::duplicateTable(const VParamKeyT& other) {
    IdT* table = allocateTable(other.m_state.m_count);
    std::memcpy(table, other.heap(), other.m_state.m_count * sizeof(IdT));
    return table;
}

template <class IdT, IdT NoId>
void VParamKeyT<IdT, NoId>::insertIntoHeap(std::size_t position, IdT id) {
    // Grows by one id at a time: paths this long are rare and short-lived.
    const std::size_t oldCount = m_state.m_count;
    IdT* grown = allocateTable(oldCount + 1);
    const IdT* old = ids();
    std::copy(old, old + position, grown);
    grown[position] = id;
    std::copy(old + position, old + oldCount, grown + position + 1);
    if (usesHeap()) {
        delete[] heap();
    }
    setHeap(grown);
    m_state.m_count = static_cast<std::uint16_t>(oldCount + 1);
}

template <class IdT, IdT NoId>
void VParamKeyT<IdT, NoId>::removeAt(std::size_t position) {
    const std::size_t oldCount = m_state.m_count;
    if (oldCount == 2) {
        const IdT remaining = ids()[position == 0 ? 1 : 0];
        m_state.m_count = 0;
        m_state.m_singleIdOrLevel = remaining;
        return;
    }
    const std::size_t newCount = oldCount - 1;
    if (oldCount > kInlineLevels && newCount <= kInlineLevels) {
        IdT* table = heap();
        std::copy(table, table + position, m_state.m_inline);
        std::copy(table + position + 1, table + oldCount, m_state.m_inline + position);
        delete[] table;
    } else {
        IdT* table = ids();
        std::copy(table + position + 1, table + oldCount, table + position);
    }
    m_state.m_count = static_cast<std::uint16_t>(newCount);
    m_state.m_singleIdOrLevel = 0;
}

template class VParamKeyT<unsigned short, 65535>;
template class VParamKeyT<int, -1>;
