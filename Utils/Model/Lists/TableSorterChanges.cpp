// Following the source's changed elements and its moves.
#include "Utils/Model/Lists/TableSorter.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Lists/TableSorterPositions.h"

#include <algorithm>

using table_sorter::toSize;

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
