// Sorting everything afresh: on a predicate change, and after a reset of the source, where
// the order shown last is followed as far as it still holds.
#include "Utils/Model/Lists/TableSorter.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Lists/TableSorterPositions.h"
#include "Utils/Model/Lists/ElementPositions.h"

#include <algorithm>
#include <numeric>

using table_sorter::toSize;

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
