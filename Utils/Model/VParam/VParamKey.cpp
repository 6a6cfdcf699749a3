#include "Utils/Model/VParam/VParamKey.h"

#include "Utils/Model/CoreUtils/VAssert.h"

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
std::size_t VParamKeyT<IdT, NoId>::checkedLevel(std::size_t level) const {
    if (level >= m_count) {
        throw std::out_of_range("invalid vector subscript");
    }
    return level;
}

template <class IdT, IdT NoId>
void VParamKeyT<IdT, NoId>::reserveTable(std::size_t count) {
    releaseHeap();
    if (count > kInlineLevels) {
        m_table.heap = new IdT[count];
    }
    m_count = static_cast<std::uint16_t>(count);
}

template <class IdT, IdT NoId>
void VParamKeyT<IdT, NoId>::insertAt(std::size_t position, IdT id) {
    const std::size_t oldCount = m_count;
    const std::size_t newCount = oldCount + 1;
    if (newCount > kInlineLevels) {
        // Grows by one id at a time: paths this long are rare and short-lived.
        IdT* grown = new IdT[newCount];
        const IdT* old = ids();
        std::copy(old, old + position, grown);
        grown[position] = id;
        std::copy(old + position, old + oldCount, grown + position + 1);
        if (oldCount > kInlineLevels) {
            delete[] m_table.heap;
        }
        m_table.heap = grown;
    } else {
        IdT* table = m_table.inlineIds;
        std::copy_backward(table + position, table + oldCount, table + newCount);
        table[position] = id;
    }
    m_count = static_cast<std::uint16_t>(newCount);
}

template <class IdT, IdT NoId>
void VParamKeyT<IdT, NoId>::removeAt(std::size_t position) {
    const std::size_t oldCount = m_count;
    if (oldCount == 2) {
        const IdT remaining = ids()[position == 0 ? 1 : 0];
        m_count = 0;
        m_singleIdOrLevel = remaining;
        return;
    }
    const std::size_t newCount = oldCount - 1;
    if (oldCount > kInlineLevels && newCount <= kInlineLevels) {
        IdT* heap = m_table.heap;
        IdT shrunk[kInlineLevels];
        std::copy(heap, heap + position, shrunk);
        std::copy(heap + position + 1, heap + oldCount, shrunk + position);
        delete[] heap;
        std::copy(shrunk, shrunk + newCount, m_table.inlineIds);
    } else {
        IdT* table = ids();
        std::copy(table + position + 1, table + oldCount, table + position);
    }
    m_count = static_cast<std::uint16_t>(newCount);
    m_singleIdOrLevel = 0;
}

template class VParamKeyT<unsigned short, 65535>;
template class VParamKeyT<int, -1>;
