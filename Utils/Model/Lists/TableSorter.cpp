#include "Utils/Model/Lists/TableSorter.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Lists/TableSorterPositions.h"

#include <algorithm>
#include <numeric>

using table_sorter::toSize;

TableSorter::TableSorter(unsigned numberKeys, const SortPred* pPred) : m_defaultPred(numberKeys) {
    setSortPredicate(pPred != nullptr ? *pPred : m_defaultPred);
}

TableSorter::~TableSorter() {
    if (m_pCurrentPred != nullptr) {
        m_pCurrentPred->removeSortPredListener(*this);
    }
}

void TableSorter::setSortPredicate(const SortPred& pred) {
    if (&pred == m_pCurrentPred) {
        return;
    }
    if (m_pCurrentPred != nullptr) {
        m_pCurrentPred->removeSortPredListener(*this);
    }
    m_pCurrentPred = &pred;
    m_pCurrentPred->addSortPredListener(*this);
    predicateChanged(pred);
}

void TableSorter::predicateChanged(const SortPred& pred) {
    if (&pred != m_pCurrentPred) {
        VAssertDoAssertion(u"TableSorter::predicateChanged", __LINE__, "&sp == m_pCurrentPred");
    }
    rebuildIndex();
}

int TableSorter::compare(int a, int b) const {
    const ListModel* const pSource = getListModel();
    if (pSource == nullptr || m_pCurrentPred == nullptr) {
        return 0;
    }
    return m_pCurrentPred->compare(pSource->getElementAt(a), pSource->getElementAt(b));
}

std::size_t TableSorter::placeOf(const void* pElement, std::int32_t entry, std::size_t from, std::size_t to) const {
    while (from < to) {
        const std::size_t middle = from + (to - from) / 2;
        if (sortsBefore(m_shown[middle], m_dataIndex[middle], pElement, entry)) {
            from = middle + 1;
        } else {
            to = middle;
        }
    }
    return from;
}

void TableSorter::refreshShown() {
    const ListModel* const pSource = getListModel();
    m_shown.resize(m_dataIndex.size());
    for (std::size_t display = 0; display < m_dataIndex.size(); ++display) {
        m_shown[display] = pSource == nullptr ? nullptr : pSource->getElementAt(m_dataIndex[display]);
    }
}

void TableSorter::rebuildReverseFrom(std::size_t firstDisplay) {
    for (std::size_t display = firstDisplay; display < m_dataIndex.size(); ++display) {
        m_displayIndex[toSize(m_dataIndex[display])] = static_cast<std::int32_t>(display);
    }
}

void TableSorter::showSourceOrder(int size) {
    m_dataIndex.resize(toSize(std::max(size, 0)));
    std::iota(m_dataIndex.begin(), m_dataIndex.end(), 0);
    m_displayIndex = m_dataIndex;
    refreshShown();
}

bool TableSorter::isSorted() const {
    for (std::size_t display = 1; display < m_dataIndex.size(); ++display) {
        if (compare(m_dataIndex[display], m_dataIndex[display - 1]) < 0) {
            return false;
        }
    }
    return true;
}

int TableSorter::displayIndexFromDataIndex(int index) const {
    if (index < 0) {
        VAssertDoAssertion(u"TableSorter::displayIndexFromDataIndex", __LINE__, "index >= 0");
        return -1;
    }
    return toSize(index) < m_displayIndex.size() ? m_displayIndex[toSize(index)] : -1;
}

int TableSorter::dataIndexFromDisplayIndex(int index) const {
    if (index < 0 || toSize(index) >= m_dataIndex.size()) {
        VAssertDoAssertion(u"TableSorter::dataIndexFromDisplayIndex", __LINE__,
                           "index >= 0 && index < m_dataIndex.size()");
        return -1;
    }
    return m_dataIndex[toSize(index)];
}

int TableSorter::getSortedIndex(int displayPosition) const {
    if (displayPosition < 0 || toSize(displayPosition) >= m_dataIndex.size()) {
        return -1;
    }
    return m_dataIndex[toSize(displayPosition)];
}

void* TableSorter::getElementAt(int index) const {
    const ListModel* const pSource = getListModel();
    if (pSource == nullptr) {
        VAssertDoAssertion(u"TableSorter::getElementAt", __LINE__, "getListModel() != NULL");
        return nullptr;
    }
    if (index < 0 || index >= getSize()) {
        VAssertDoAssertion(u"TableSorter::getElementAt", __LINE__, "index >= 0 && index < getSize()");
        return nullptr;
    }
    return pSource->getElementAt(m_dataIndex[toSize(index)]);
}

// A reset source may hold other elements at the same positions, so an index that came out
// the same is no sign that nothing changed: whatever is shown is reported.
void TableSorter::onChangeModel() {
    if (resortFromLastOrder() || !m_dataIndex.empty()) {
        reportAllChanged();
    }
}

// What notifyChangeAllItems reports, taken from the elements just fetched, with their
// positions.
void TableSorter::reportAllChanged() {
    std::vector<void*> items;
    items.reserve(m_shown.size());
    for (const void* const pElement : m_shown) {
        items.push_back(const_cast<void*>(pElement));
    }
    notifyItemsChanged(items, ListModel::generateRamp(0, static_cast<int>(items.size())));
}

void TableSorter::onClearModel() {
    m_dataIndex.clear();
    m_displayIndex.clear();
    m_shown.clear();
}

void TableSorter::resortAndReport() {
    rebuildIndex();
    notifyModelChanged();
}

void TableSorter::moveEntry(std::size_t from, std::size_t to) {
    const auto moveOne = [from, to](auto& entries) {
        const auto first = entries.begin();
        if (from < to) {
            std::rotate(first + static_cast<std::ptrdiff_t>(from), first + static_cast<std::ptrdiff_t>(from + 1),
                        first + static_cast<std::ptrdiff_t>(to + 1));
        } else {
            std::rotate(first + static_cast<std::ptrdiff_t>(to), first + static_cast<std::ptrdiff_t>(from),
                        first + static_cast<std::ptrdiff_t>(from + 1));
        }
    };
    moveOne(m_dataIndex);
    moveOne(m_shown);
    // One pass over the whole reverse map that the compiler vectorises beats scattered
    // writes for the entries between the two places once they are more than a few.
    const auto low = static_cast<std::int32_t>(std::min(from, to));
    const auto high = static_cast<std::int32_t>(std::max(from, to));
    const std::int32_t step = from < to ? -1 : 1;
    for (std::int32_t& display : m_displayIndex) {
        display += (display >= low && display <= high) ? step : 0;
    }
    m_displayIndex[toSize(m_dataIndex[to])] = static_cast<std::int32_t>(to);
}
