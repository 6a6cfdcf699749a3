#include "Utils/Model/Lists/TableSorter.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Lists/ElementPositions.h"
#include "Utils/Model/Lists/PositionShift.h"

#include <algorithm>
#include <numeric>

namespace {

std::size_t toSize(std::int32_t value) { return static_cast<std::size_t>(value); }

// Removes duplicates from ascending positions; false when one lies outside 0 to size - 1.
bool uniqueWithin(std::vector<std::int32_t>& ascending, std::size_t size) {
    ascending.erase(std::unique(ascending.begin(), ascending.end()), ascending.end());
    return ascending.empty() || (ascending.front() >= 0 && toSize(ascending.back()) < size);
}

} // namespace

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

bool TableSorter::sortsBefore(const void* pA, std::int32_t a, const void* pB, std::int32_t b) const {
    const int result = m_pCurrentPred->compare(pA, pB);
    return result < 0 || (result == 0 && a < b);
}

bool TableSorter::displayedBefore(std::size_t displayA, std::size_t displayB) const {
    return sortsBefore(m_shown[displayA], m_dataIndex[displayA], m_shown[displayB], m_dataIndex[displayB]);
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

bool TableSorter::rebuildIndex() {
    const ListModel* const pSource = getListModel();
    if (pSource == nullptr) {
        const bool wasShowing = !m_dataIndex.empty();
        if (wasShowing) {
            VAssertDoAssertion(u"TableSorter::rebuildIndex", __LINE__, "m_dataIndex.empty()");
        }
        onClearModel();
        return wasShowing;
    }
    // Each element is fetched once rather than twice per comparison.
    const std::vector<const void*> elements = pSource->getEntireList();
    std::vector<std::int32_t> ramp(elements.size());
    std::iota(ramp.begin(), ramp.end(), 0);
    if (isOrdered() && ramp.size() > 1) {
        std::stable_sort(ramp.begin(), ramp.end(), [&](std::int32_t a, std::int32_t b) {
            return m_pCurrentPred->compare(elements[toSize(a)], elements[toSize(b)]) < 0;
        });
    }
    std::vector<const void*> shown;
    shown.reserve(ramp.size());
    for (const std::int32_t position : ramp) {
        shown.push_back(elements[toSize(position)]);
    }
    return adoptIndex(std::move(ramp), std::move(shown));
}

bool TableSorter::adoptIndex(std::vector<std::int32_t> index, std::vector<const void*> shown) {
    // The elements shown are taken again even when the index stays: after a reset of the
    // source the same positions may hold others.
    m_shown = std::move(shown);
    if (index == m_dataIndex) {
        return false;
    }
    m_dataIndex.swap(index);
    m_displayIndex.resize(m_dataIndex.size());
    rebuildReverseFrom(0);
    return true;
}

// After a reset of the source most elements are usually still there, and most still in
// order: the order shown last is followed for those found again, entries out of order with
// a neighbour are taken out until the rest is sorted, and those and the new elements are
// sorted among themselves and merged in. Comparisons stay near n + k log n rather than
// n log n; an order that stays unsorted after a few passes is sorted afresh.
bool TableSorter::resortFromLastOrder() {
    const ListModel* const pSource = getListModel();
    if (pSource == nullptr || !isOrdered() || m_shown.size() != m_dataIndex.size() || m_shown.size() < 2) {
        return rebuildIndex();
    }
    const std::vector<const void*> elements = pSource->getEntireList();
    struct Entry {
        std::int32_t position;
        const void* pElement;
    };
    const auto before = [this](const Entry& a, const Entry& b) {
        return sortsBefore(a.pElement, a.position, b.pElement, b.position);
    };
    const ElementPositions positions(elements);
    std::vector<bool> placed(elements.size(), false);
    std::vector<Entry> kept;
    kept.reserve(std::min(elements.size(), m_shown.size()));
    for (const void* const pElement : m_shown) {
        const std::int32_t position = positions.find(pElement);
        if (position >= 0 && !placed[toSize(position)]) {
            placed[toSize(position)] = true;
            kept.push_back({position, pElement});
        }
    }
    // Pairs of neighbours out of order both leave; those that meet then are checked in turn.
    std::vector<Entry> loose;
    std::vector<char> checkWithNext(kept.size(), 1);
    std::vector<char> leaves(kept.size(), 0);
    constexpr int MaxPasses = 4;
    for (int pass = 0;; ++pass) {
        bool sorted = true;
        for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
            if (checkWithNext[i] != 0 && !before(kept[i], kept[i + 1])) {
                leaves[i] = 1;
                leaves[i + 1] = 1;
                sorted = false;
            }
        }
        if (sorted) {
            break;
        }
        if (pass == MaxPasses) {
            return rebuildIndex();
        }
        std::vector<char> meets(kept.size(), 0);
        std::size_t write = 0;
        bool gap = false;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (leaves[i] != 0) {
                loose.push_back(kept[i]);
                gap = true;
                continue;
            }
            if (write > 0) {
                meets[write - 1] = gap ? 1 : 0;
            }
            kept[write++] = kept[i];
            gap = false;
        }
        kept.resize(write);
        meets.resize(write);
        checkWithNext.swap(meets);
        leaves.assign(write, 0);
    }
    for (std::size_t position = 0; position < elements.size(); ++position) {
        if (!placed[position]) {
            loose.push_back({static_cast<std::int32_t>(position), elements[position]});
        }
    }
    std::sort(loose.begin(), loose.end(), before);
    std::vector<std::int32_t> index;
    std::vector<const void*> shown;
    index.reserve(elements.size());
    shown.reserve(elements.size());
    const auto take = [&](const Entry& entry) {
        index.push_back(entry.position);
        shown.push_back(entry.pElement);
    };
    auto keptFrom = kept.begin();
    for (const Entry& entry : loose) {
        const auto place =
            std::partition_point(keptFrom, kept.end(), [&](const Entry& other) { return before(other, entry); });
        std::for_each(keptFrom, place, take);
        take(entry);
        keptFrom = place;
    }
    std::for_each(keptFrom, kept.end(), take);
    return adoptIndex(std::move(index), std::move(shown));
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

void TableSorter::itemsChanged(const ListModel& lm, const std::vector<void*>& nodes) {
    if (&lm != getListModel()) {
        VAssertDoAssertion(u"TableSorter::itemsChanged", __LINE__, "getListModel() == &lm");
        return;
    }
    // Every element listed as changed is how a pipe stage passes on a reset of its own
    // source: the elements at the source's positions may be others now, so everything is
    // sorted afresh and reported changed in the same way.
    const bool everyElement = nodes.size() == toSize(std::max(lm.getSize(), 0));
    if (everyElement && !nodes.empty()) {
        resortFromLastOrder();
        reportAllChanged();
        return;
    }
    if (m_dataIndex.size() != toSize(std::max(lm.getSize(), 0))) {
        VAssertDoAssertion(u"TableSorter::itemsChanged", __LINE__, "m_dataIndex.size() == lm.getSize()");
        resortAndReport();
        return;
    }
    if (m_dataIndex.empty()) {
        return;
    }
    if (nodes.empty()) {
        VAssertDoAssertion(u"TableSorter::itemsChanged", __LINE__, "!nodes.empty()");
        return;
    }
    if (!isOrdered()) {
        // Shown in source order: the source's positions are this model's.
        std::vector<int> positions;
        positions.reserve(nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            positions.push_back(lm.givenPositionOfChangedItem(nodes, i));
        }
        if (std::find(positions.begin(), positions.end(), -1) == positions.end()) {
            notifyItemsChanged(nodes, positions);
        } else {
            notifyItemsChanged(nodes);
        }
        return;
    }
    if (nodes.size() == 1) {
        const int position = lm.findChangedItem(nodes, 0);
        if (position < 0) {
            VAssertDoAssertion(u"TableSorter::itemsChanged", __LINE__, "i != -1");
            return;
        }
        respondToOneChange(nodes.front(), position);
        return;
    }
    const std::vector<int> positions = lm.findChangedItems(nodes);
    std::vector<std::pair<std::int32_t, void*>> changes;
    changes.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (positions[i] < 0) {
            VAssertDoAssertion(u"TableSorter::itemsChanged", __LINE__, "i != -1");
            continue;
        }
        changes.emplace_back(positions[i], nodes[i]);
    }
    // An element listed twice changed once.
    std::sort(changes.begin(), changes.end());
    changes.erase(std::unique(changes.begin(), changes.end()), changes.end());
    if (!changes.empty()) {
        respondToChanges(changes);
    }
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

// One changed element is compared with its neighbours; only one that left its place is
// searched for anew, and the entries between its old and new place shift by one.
void TableSorter::respondToOneChange(void* pItem, std::int32_t sourcePosition) {
    const std::size_t display = toSize(m_displayIndex[toSize(sourcePosition)]);
    const std::size_t size = m_dataIndex.size();
    const bool leftInOrder = display == 0 || displayedBefore(display - 1, display);
    const bool rightInOrder = display + 1 == size || displayedBefore(display, display + 1);
    std::size_t target = display;
    if (!leftInOrder || !rightInOrder) {
        // The neighbours meet once the element leaves; if they are out of order, something
        // was placed against this element's old value and only a full sort is sure.
        if (display > 0 && display + 1 < size && !displayedBefore(display - 1, display + 1)) {
            resortAfterChanges({{sourcePosition, pItem}});
            return;
        }
        target = !leftInOrder ? placeOf(pItem, sourcePosition, 0, display)
                              : placeOf(pItem, sourcePosition, display + 1, size) - 1;
    }
    if (target == display) {
        notifyItemChanged(pItem, static_cast<int>(display));
        return;
    }
    moveEntry(display, target);
    notifyItemsMoved({static_cast<int>(display)}, {static_cast<int>(target)});
}

// A batch: when every changed element still stands in order with its neighbours the
// index is sorted as it is. Otherwise the changed entries leave the index, are sorted
// among themselves and merged back in one pass (k log n comparisons, not k * n).
void TableSorter::respondToChanges(const std::vector<std::pair<std::int32_t, void*>>& changes) {
    const std::size_t size = m_dataIndex.size();
    std::vector<std::int32_t> oldDisplays;
    oldDisplays.reserve(changes.size());
    bool inOrder = true;
    for (const auto& change : changes) {
        const std::size_t display = toSize(m_displayIndex[toSize(change.first)]);
        oldDisplays.push_back(static_cast<std::int32_t>(display));
        if (inOrder) {
            inOrder = (display == 0 || displayedBefore(display - 1, display)) &&
                      (display + 1 == size || displayedBefore(display, display + 1));
        }
    }
    if (inOrder) {
        std::vector<void*> items;
        std::vector<int> displays;
        items.reserve(changes.size());
        for (std::size_t i = 0; i < changes.size(); ++i) {
            items.push_back(changes[i].second);
            displays.push_back(oldDisplays[i]);
        }
        notifyItemsChanged(items, displays);
        return;
    }

    std::vector<std::int32_t> changedDisplays = oldDisplays;
    std::sort(changedDisplays.begin(), changedDisplays.end());
    // The entries on either side of each run of changed ones meet once those leave; if
    // any two are out of order, something was placed against an old value.
    for (std::size_t run = 0; run < changedDisplays.size();) {
        std::size_t last = run;
        while (last + 1 < changedDisplays.size() && changedDisplays[last + 1] == changedDisplays[last] + 1) {
            ++last;
        }
        const std::size_t before = toSize(changedDisplays[run]);
        const std::size_t after = toSize(changedDisplays[last]) + 1;
        if (before > 0 && after < size && !displayedBefore(before - 1, after)) {
            resortAfterChanges(changes);
            return;
        }
        run = last + 1;
    }
    std::vector<std::int32_t> kept;
    std::vector<const void*> keptShown;
    kept.reserve(size - changes.size());
    keptShown.reserve(size - changes.size());
    std::size_t next = 0;
    for (std::size_t display = 0; display < size; ++display) {
        if (next < changedDisplays.size() && toSize(changedDisplays[next]) == display) {
            ++next;
        } else {
            kept.push_back(m_dataIndex[display]);
            keptShown.push_back(m_shown[display]);
        }
    }
    std::vector<std::pair<std::int32_t, void*>> moving = changes;
    std::sort(moving.begin(), moving.end(),
              [this](const auto& a, const auto& b) { return sortsBefore(a.second, a.first, b.second, b.first); });
    m_dataIndex.clear();
    m_shown.clear();
    std::size_t keptFrom = 0;
    for (const auto& [entry, pItem] : moving) {
        std::size_t place = keptFrom;
        for (std::size_t to = kept.size(); place < to;) {
            const std::size_t middle = place + (to - place) / 2;
            if (sortsBefore(keptShown[middle], kept[middle], pItem, entry)) {
                place = middle + 1;
            } else {
                to = middle;
            }
        }
        m_dataIndex.insert(m_dataIndex.end(), kept.begin() + static_cast<std::ptrdiff_t>(keptFrom),
                           kept.begin() + static_cast<std::ptrdiff_t>(place));
        m_shown.insert(m_shown.end(), keptShown.begin() + static_cast<std::ptrdiff_t>(keptFrom),
                       keptShown.begin() + static_cast<std::ptrdiff_t>(place));
        m_dataIndex.push_back(entry);
        m_shown.push_back(pItem);
        keptFrom = place;
    }
    m_dataIndex.insert(m_dataIndex.end(), kept.begin() + static_cast<std::ptrdiff_t>(keptFrom), kept.end());
    m_shown.insert(m_shown.end(), keptShown.begin() + static_cast<std::ptrdiff_t>(keptFrom), keptShown.end());
    // Nothing before the first changed entry's old place or the first new place moved.
    const auto firstNewPlace =
        std::find(m_dataIndex.begin(), m_dataIndex.end(), moving.front().first) - m_dataIndex.begin();
    rebuildReverseFrom(std::min(toSize(changedDisplays.front()), static_cast<std::size_t>(firstNewPlace)));

    // Listeners apply a move by taking the listed elements out and putting them at their
    // new places, the others keeping their order. A changed element that kept its display
    // position can still have changed places with unlisted ones (when listed elements
    // crossed it unevenly), so it stays unlisted only if as many listed elements stand
    // before it now as before.
    std::vector<int> movedOld;
    std::vector<int> movedNew;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const std::int32_t newDisplay = m_displayIndex[toSize(changes[i].first)];
        if (newDisplay != oldDisplays[i]) {
            movedOld.push_back(oldDisplays[i]);
            movedNew.push_back(newDisplay);
        }
    }
    std::vector<int> sortedOld = movedOld;
    std::vector<int> sortedNew = movedNew;
    std::sort(sortedOld.begin(), sortedOld.end());
    std::sort(sortedNew.begin(), sortedNew.end());
    std::vector<void*> changedItems;
    std::vector<int> changedPositions;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const std::int32_t display = oldDisplays[i];
        if (m_displayIndex[toSize(changes[i].first)] != display) {
            continue;
        }
        const auto listedBeforeThen = std::lower_bound(sortedOld.begin(), sortedOld.end(), display) - sortedOld.begin();
        const auto listedBeforeNow = std::lower_bound(sortedNew.begin(), sortedNew.end(), display) - sortedNew.begin();
        if (listedBeforeThen == listedBeforeNow) {
            changedItems.push_back(changes[i].second);
            changedPositions.push_back(display);
        } else {
            movedOld.push_back(display);
            movedNew.push_back(display);
        }
    }
    if (!movedOld.empty()) {
        notifyItemsMoved(movedOld, movedNew);
    }
    if (!changedItems.empty()) {
        notifyItemsChanged(changedItems, changedPositions);
    }
}

void TableSorter::resortAfterChanges(const std::vector<std::pair<std::int32_t, void*>>& changes) {
    const std::vector<std::int32_t> oldDisplayIndex = m_displayIndex;
    rebuildIndex();
    std::vector<int> movedOld;
    std::vector<int> movedNew;
    for (std::size_t display = 0; display < m_dataIndex.size(); ++display) {
        const std::int32_t oldDisplay = oldDisplayIndex[toSize(m_dataIndex[display])];
        if (toSize(oldDisplay) != display) {
            movedOld.push_back(oldDisplay);
            movedNew.push_back(static_cast<int>(display));
        }
    }
    // Every element that stands elsewhere is listed, so those that are not stand where they stood.
    std::vector<void*> changedItems;
    std::vector<int> changedPositions;
    for (const auto& [sourcePosition, pItem] : changes) {
        const std::int32_t display = m_displayIndex[toSize(sourcePosition)];
        if (display == oldDisplayIndex[toSize(sourcePosition)]) {
            changedItems.push_back(pItem);
            changedPositions.push_back(display);
        }
    }
    if (!movedOld.empty()) {
        notifyItemsMoved(movedOld, movedNew);
    }
    if (!changedItems.empty()) {
        notifyItemsChanged(changedItems, changedPositions);
    }
}

// A move inside a source transaction has reached the sorter already, as removals and
// insertions; only a move reported on its own is followed here. The elements keep their
// display places unless ties, which follow source order, now stand the other way round.
void TableSorter::itemsMoved(const ListModel& lm, const std::vector<int>& oldIndices,
                             const std::vector<int>& newIndices) {
    if (&lm != getListModel()) {
        VAssertDoAssertion(u"TableSorter::itemsMoved", __LINE__, "getListModel() == &lm");
        return;
    }
    if (lm.isTransactionInProgress() || oldIndices.empty()) {
        return;
    }
    const std::size_t size = m_dataIndex.size();
    std::vector<std::int32_t> sourceAt(size, -1);
    std::vector<bool> listed(size, false);
    bool fits = oldIndices.size() == newIndices.size() && size == toSize(std::max(lm.getSize(), 0));
    for (std::size_t i = 0; fits && i < oldIndices.size(); ++i) {
        const int from = oldIndices[i];
        const int to = newIndices[i];
        fits = from >= 0 && to >= 0 && toSize(from) < size && toSize(to) < size && !listed[toSize(from)] &&
               sourceAt[toSize(to)] < 0;
        if (fits) {
            listed[toSize(from)] = true;
            sourceAt[toSize(to)] = from;
        }
    }
    if (!fits) {
        VAssertDoAssertion(u"TableSorter::itemsMoved", __LINE__, "moved positions within the source");
        resortAndReport();
        return;
    }
    // The elements not listed fill the other places in their old order.
    std::size_t free = 0;
    for (std::size_t position = 0; position < size; ++position) {
        if (listed[position]) {
            continue;
        }
        while (sourceAt[free] >= 0) {
            ++free;
        }
        sourceAt[free] = static_cast<std::int32_t>(position);
    }
    if (!isOrdered()) {
        refreshShown();
        notifyItemsMoved(oldIndices, newIndices);
        return;
    }
    std::vector<std::int32_t> newPositionOf(size);
    for (std::size_t position = 0; position < size; ++position) {
        newPositionOf[toSize(sourceAt[position])] = static_cast<std::int32_t>(position);
    }
    for (std::int32_t& entry : m_dataIndex) {
        entry = newPositionOf[toSize(entry)];
    }
    m_displayIndex.assign(size, 0);
    rebuildReverseFrom(0);
    for (std::size_t display = 1; display < size; ++display) {
        if (!displayedBefore(display - 1, display)) {
            resortAfterChanges({});
            return;
        }
    }
}
