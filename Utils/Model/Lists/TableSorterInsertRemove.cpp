// Following the source's insertions and removals.
#include "Utils/Model/Lists/TableSorter.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Lists/TableSorterPositions.h"
#include "Utils/Model/Lists/PositionShift.h"

#include <algorithm>

using table_sorter::toSize;

namespace {

// Removes duplicates from ascending positions; false when one lies outside 0 to size - 1.
bool uniqueWithin(std::vector<std::int32_t>& ascending, std::size_t size) {
    ascending.erase(std::unique(ascending.begin(), ascending.end()), ascending.end());
    return ascending.empty() || (ascending.front() >= 0 && toSize(ascending.back()) < size);
}

} // namespace

// New elements are sorted among themselves and merged into the index in one pass from
// the first place they take: k binary searches and one move of the entries behind.
void TableSorter::itemsInserted(const ListModel& lm, const std::vector<int>& indices) {
    if (&lm != getListModel()) {
        VAssertDoAssertion(u"TableSorter::itemsInserted", __LINE__, "getListModel() == &lm");
        return;
    }
    if (indices.empty()) {
        return;
    }
    const std::size_t newSize = toSize(std::max(lm.getSize(), 0));
    if (newSize == m_dataIndex.size()) {
        VAssertDoAssertion(u"TableSorter::itemsInserted", __LINE__, "false");
        return;
    }
    // A list model does not promise ascending insertion positions.
    std::vector<std::int32_t> inserted(indices.begin(), indices.end());
    std::sort(inserted.begin(), inserted.end());
    if (!uniqueWithin(inserted, newSize) || newSize != m_dataIndex.size() + inserted.size()) {
        VAssertDoAssertion(u"TableSorter::itemsInserted", __LINE__,
                           "lm.getSize() == m_dataIndex.size() + indices.size()");
        resortAndReport();
        return;
    }
    if (!isOrdered()) {
        showSourceOrder(static_cast<int>(newSize));
        notifyItemsInserted(std::vector<int>(inserted.begin(), inserted.end()));
        return;
    }

    if (inserted.size() == 1) {
        insertOne(inserted.front());
        return;
    }
    const std::size_t oldSize = m_dataIndex.size();
    const PositionShift shift = PositionShift::forInsertion(inserted, oldSize);
    if (toSize(shift.firstMoved()) < oldSize) {
        for (std::int32_t& entry : m_dataIndex) {
            entry = shift(entry);
        }
    }
    // The reverse map: old source positions spread to their new places from the back.
    m_displayIndex.resize(newSize);
    {
        std::size_t pending = inserted.size();
        std::size_t read = oldSize;
        for (std::size_t position = newSize; position-- > toSize(inserted.front());) {
            if (pending > 0 && toSize(inserted[pending - 1]) == position) {
                --pending;
            } else {
                m_displayIndex[position] = m_displayIndex[--read];
            }
        }
    }

    std::vector<std::pair<std::int32_t, const void*>> newOnes;
    newOnes.reserve(inserted.size());
    for (const std::int32_t position : inserted) {
        newOnes.emplace_back(position, lm.getElementAt(position));
    }
    std::sort(newOnes.begin(), newOnes.end(),
              [this](const auto& a, const auto& b) { return sortsBefore(a.second, a.first, b.second, b.first); });
    // Places in the old index, ascending since the new ones are sorted.
    std::vector<std::size_t> places;
    places.reserve(newOnes.size());
    std::size_t searchFrom = 0;
    for (const auto& [position, pElement] : newOnes) {
        searchFrom = placeOf(pElement, position, searchFrom, oldSize);
        places.push_back(searchFrom);
    }
    m_dataIndex.resize(newSize);
    m_shown.resize(newSize);
    const auto spread = [&](auto& entries, std::size_t oldEnd, std::size_t k, auto value) {
        std::move_backward(entries.begin() + static_cast<std::ptrdiff_t>(places[k]),
                           entries.begin() + static_cast<std::ptrdiff_t>(oldEnd),
                           entries.begin() + static_cast<std::ptrdiff_t>(oldEnd + k + 1));
        entries[places[k] + k] = value;
    };
    std::size_t oldEnd = oldSize;
    for (std::size_t k = newOnes.size(); k-- > 0;) {
        spread(m_dataIndex, oldEnd, k, newOnes[k].first);
        spread(m_shown, oldEnd, k, newOnes[k].second);
        oldEnd = places[k];
    }
    std::vector<int> recorded;
    recorded.reserve(newOnes.size());
    for (std::size_t k = 0; k < places.size(); ++k) {
        recorded.push_back(static_cast<int>(places[k] + k));
    }
    rebuildReverseFrom(places.front());
    notifyItemsInserted(recorded);
}

// Removed entries are found through the reverse map, not searched, and leave the index in
// one pass; the order of the others holds, so nothing is sorted.
void TableSorter::itemsRemoved(const ListModel& lm, const std::vector<int>& indices,
                               const std::vector<void*>& nodes) {
    if (m_dataIndex.empty()) {
        return;
    }
    if (&lm != getListModel()) {
        VAssertDoAssertion(u"TableSorter::itemsRemoved", __LINE__, "getListModel() == &lm");
        return;
    }
    if (indices.empty()) {
        VAssertDoAssertion(u"TableSorter::itemsRemoved", __LINE__, "!indices.empty()");
        return;
    }
    if (nodes.size() != indices.size()) {
        VAssertDoAssertion(u"TableSorter::itemsRemoved", __LINE__, "nodes.size() == indices.size()");
        resortAndReport();
        return;
    }
    std::vector<int> sortedIndices = indices;
    std::vector<void*> sortedItems = nodes;
    if (!std::is_sorted(sortedIndices.begin(), sortedIndices.end())) {
        ListModel::sortByIndex(sortedIndices, sortedItems);
    }
    std::vector<std::int32_t> removed(sortedIndices.begin(), sortedIndices.end());
    const std::size_t oldSize = m_dataIndex.size();
    if (!uniqueWithin(removed, oldSize) || removed.size() != sortedIndices.size() ||
        oldSize - removed.size() != toSize(std::max(lm.getSize(), 0))) {
        VAssertDoAssertion(u"TableSorter::itemsRemoved", __LINE__,
                           "m_dataIndex.size() - indices.size() == lm.getSize()");
        resortAndReport();
        return;
    }
    const std::size_t newSize = oldSize - removed.size();
    if (!isOrdered()) {
        showSourceOrder(static_cast<int>(newSize));
        notifyItemsRemoved(sortedIndices, sortedItems);
        return;
    }

    if (removed.size() == 1) {
        removeOne(removed.front(), sortedItems.front());
        return;
    }
    std::vector<int> recorded;
    recorded.reserve(removed.size());
    for (const std::int32_t position : removed) {
        recorded.push_back(m_displayIndex[toSize(position)]);
    }
    std::vector<std::int32_t> displays(recorded.begin(), recorded.end());
    std::sort(displays.begin(), displays.end());
    {
        std::size_t next = 0;
        std::size_t write = toSize(displays.front());
        for (std::size_t read = write; read < oldSize; ++read) {
            if (next < displays.size() && toSize(displays[next]) == read) {
                ++next;
            } else {
                m_shown[write] = m_shown[read];
                m_dataIndex[write++] = m_dataIndex[read];
            }
        }
        m_dataIndex.resize(newSize);
        m_shown.resize(newSize);
        next = 0;
        write = toSize(removed.front());
        for (std::size_t read = write; read < oldSize; ++read) {
            if (next < removed.size() && toSize(removed[next]) == read) {
                ++next;
            } else {
                m_displayIndex[write++] = m_displayIndex[read];
            }
        }
        m_displayIndex.resize(newSize);
    }
    const PositionShift shift = PositionShift::forRemoval(removed, oldSize);
    if (toSize(shift.firstMoved()) < oldSize) {
        for (std::int32_t& entry : m_dataIndex) {
            entry = shift(entry);
        }
    }
    rebuildReverseFrom(toSize(displays.front()));
    notifyItemsRemoved(recorded, sortedItems);
}

void TableSorter::insertOne(std::int32_t sourcePosition) {
    for (std::int32_t& entry : m_dataIndex) {
        entry += entry >= sourcePosition ? 1 : 0;
    }
    const void* const pElement = getListModel()->getElementAt(sourcePosition);
    const std::size_t place = placeOf(pElement, sourcePosition, 0, m_dataIndex.size());
    const auto display = static_cast<std::int32_t>(place);
    m_dataIndex.insert(m_dataIndex.begin() + display, sourcePosition);
    for (std::int32_t& entry : m_displayIndex) {
        entry += entry >= display ? 1 : 0;
    }
    m_displayIndex.insert(m_displayIndex.begin() + sourcePosition, display);
    m_shown.insert(m_shown.begin() + display, pElement);
    notifyItemInserted(display);
}

void TableSorter::removeOne(std::int32_t sourcePosition, void* pItem) {
    const std::int32_t display = m_displayIndex[toSize(sourcePosition)];
    m_dataIndex.erase(m_dataIndex.begin() + display);
    for (std::int32_t& entry : m_dataIndex) {
        entry -= entry > sourcePosition ? 1 : 0;
    }
    m_displayIndex.erase(m_displayIndex.begin() + sourcePosition);
    for (std::int32_t& entry : m_displayIndex) {
        entry -= entry > display ? 1 : 0;
    }
    m_shown.erase(m_shown.begin() + display);
    notifyItemRemoved(display, pItem);
}
