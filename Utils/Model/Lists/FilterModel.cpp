#include "Utils/Model/Lists/FilterModel.h"

#include "Utils/Model/Base/VAssert.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

std::size_t toSize(int value) { return static_cast<std::size_t>(value); }

} // namespace

FilterModel::FilterModel(const FilterPred& pred) : m_pPred(&pred) { m_pPred->addFilterChangeListener(*this); }

FilterModel::~FilterModel() { m_pPred->removeFilterChangeListener(*this); }

void* FilterModel::getElementAt(int index) const {
    const ListModel* const pSource = getListModel();
    if (pSource == nullptr) {
        VAssertDoAssertion(u"FilterModel::getElementAt", __LINE__, "getListModel() != NULL");
        return nullptr;
    }
    if (index < 0 || toSize(index) >= m_mappingToOriginal.size()) {
        VAssertDoAssertion(u"FilterModel::getElementAt", __LINE__, "index >= 0 && index < m_mappingToOriginal.size()");
        return nullptr;
    }
    const int mapping = m_mappingToOriginal[toSize(index)];
    if (pSource->getSize() <= mapping) {
        VAssertDoAssertion(u"FilterModel::getElementAt", __LINE__, "getListModel()->getSize() > mapping");
        return nullptr;
    }
    return pSource->getElementAt(mapping);
}

std::vector<const void*> FilterModel::getEntireList() const {
    std::vector<const void*> elements;
    const ListModel* const pSource = getListModel();
    if (pSource == nullptr) {
        VAssertDoAssertion(u"FilterModel::getEntireList", __LINE__, "getListModel() != NULL");
        return elements;
    }
    elements.reserve(m_mappingToOriginal.size());
    for (const std::int32_t mapping : m_mappingToOriginal) {
        elements.push_back(pSource->getElementAt(mapping));
    }
    return elements;
}

int FilterModel::getSize() const {
    if (getListModel() == nullptr) {
        VAssertDoAssertion(u"FilterModel::getSize", __LINE__, "getListModel() != NULL");
    }
    return static_cast<int>(m_mappingToOriginal.size());
}

void FilterModel::updateAcceptanceList() {
    const ListModel* const pSource = getListModel();
    if (pSource == nullptr) {
        VAssertDoAssertion(u"FilterModel::updateAcceptanceList", __LINE__, "getListModel() != NULL");
        return;
    }
    const int size = std::max(pSource->getSize(), 0);
    // Written through iterators: indexing a deque finds the block anew each time.
    m_isAccepted.resize(toSize(size));
    m_mappingToOriginal.clear();
    auto flag = m_isAccepted.begin();
    for (int position = 0; position < size; ++position, ++flag) {
        const bool accepted = m_pPred->accept(pSource->getElementAt(position));
        *flag = accepted;
        if (accepted) {
            m_mappingToOriginal.push_back(position);
        }
    }
}

void FilterModel::onChangeModel() {
    updateAcceptanceList();
    notifyChangeAllItems();
}

void FilterModel::onClearModel() {
    m_isAccepted.clear();
    m_mappingToOriginal.clear();
    notifyItemsChanged({});
}

void FilterModel::checkConsistency(const ListModel& source) const {
    if (!(m_mappingToOriginal.empty() || toSize(m_mappingToOriginal.back()) <= m_isAccepted.size())) {
        VAssertDoAssertion(u"FilterModel::checkConsistency", __LINE__,
                           "m_mappingToOriginal.empty() || m_mappingToOriginal.back() <= m_isAccepted.size()");
    }
    if (m_mappingToOriginal.size() > m_isAccepted.size()) {
        VAssertDoAssertion(u"FilterModel::checkConsistency", __LINE__,
                           "m_mappingToOriginal.size() <= m_isAccepted.size()");
    }
    if (m_isAccepted.size() != toSize(std::max(source.getSize(), 0))) {
        VAssertDoAssertion(u"FilterModel::checkConsistency", __LINE__, "m_isAccepted.size() == lm.getSize()");
    }
}

// Both queues are rewritten only from the first inserted position onwards, in one pass,
// so a batch costs no more than a single insertion at its lowest position.
void FilterModel::itemsInserted(const ListModel& lm, const std::vector<int>& indices) {
    if (&lm != getListModel()) {
        VAssertDoAssertion(u"FilterModel::itemsInserted", __LINE__, "&lm == getListModel()");
        return;
    }
    if (indices.empty()) {
        VAssertDoAssertion(u"FilterModel::itemsInserted", __LINE__, "!indices.empty()");
        return;
    }
    // A list model does not promise ascending insertion positions; the merges below need them.
    std::vector<int> inserted = indices;
    std::sort(inserted.begin(), inserted.end());
    inserted.erase(std::unique(inserted.begin(), inserted.end()), inserted.end());
    const std::size_t newSize = m_isAccepted.size() + inserted.size();
    if (inserted.front() < 0 || toSize(inserted.back()) >= newSize) {
        VAssertDoAssertion(u"FilterModel::itemsInserted", __LINE__, "indices within the source");
        updateAcceptanceList();
        notifyModelChanged();
        return;
    }

    std::vector<bool> insertedAccepted;
    insertedAccepted.reserve(inserted.size());
    for (const int position : inserted) {
        insertedAccepted.push_back(m_pPred->accept(lm.getElementAt(position)));
    }

    // Flags: spread the old ones from the back so that the inserted ones land at their positions.
    std::size_t oldRead = m_isAccepted.size();
    m_isAccepted.resize(newSize);
    std::size_t pending = inserted.size();
    for (std::size_t position = newSize; position-- > toSize(inserted.front());) {
        if (pending > 0 && toSize(inserted[pending - 1]) == position) {
            --pending;
            m_isAccepted[position] = insertedAccepted[pending];
        } else {
            m_isAccepted[position] = m_isAccepted[--oldRead];
        }
    }

    // Mapping: merge the shifted old entries at or after the first inserted position with
    // the accepted new positions; an old entry e now stands at e + (insertions before it).
    const auto firstAffected =
        std::lower_bound(m_mappingToOriginal.begin(), m_mappingToOriginal.end(), inserted.front());
    const std::size_t tailStart = toSize(static_cast<int>(firstAffected - m_mappingToOriginal.begin()));
    std::vector<std::int32_t> tail;
    tail.reserve(m_mappingToOriginal.size() - tailStart + inserted.size());
    std::vector<int> recorded;
    std::size_t handled = 0;
    for (std::size_t cursor = tailStart; cursor < m_mappingToOriginal.size(); ++cursor) {
        const int oldEntry = m_mappingToOriginal[cursor];
        while (handled < inserted.size() && oldEntry + static_cast<int>(handled) >= inserted[handled]) {
            if (insertedAccepted[handled]) {
                recorded.push_back(static_cast<int>(tailStart + tail.size()));
                tail.push_back(inserted[handled]);
            }
            ++handled;
        }
        tail.push_back(oldEntry + static_cast<int>(handled));
    }
    for (; handled < inserted.size(); ++handled) {
        if (insertedAccepted[handled]) {
            recorded.push_back(static_cast<int>(tailStart + tail.size()));
            tail.push_back(inserted[handled]);
        }
    }
    m_mappingToOriginal.resize(tailStart);
    m_mappingToOriginal.insert(m_mappingToOriginal.end(), tail.begin(), tail.end());

    checkConsistency(lm);
    if (!recorded.empty()) {
        notifyItemsInserted(recorded);
    }
}

// Like insertion: one pass from the first removed position onwards.
void FilterModel::itemsRemoved(const ListModel& lm, const std::vector<int>& indices, const std::vector<void*>& nodes) {
    if (&lm != getListModel()) {
        VAssertDoAssertion(u"FilterModel::itemsRemoved", __LINE__, "&lm == getListModel()");
        return;
    }
    if (indices.empty()) {
        VAssertDoAssertion(u"FilterModel::itemsRemoved", __LINE__, "!indices.empty()");
        return;
    }
    if (indices.size() != nodes.size()) {
        VAssertDoAssertion(u"FilterModel::itemsRemoved", __LINE__, "indices.size() == nodes.size()");
        return;
    }
    std::vector<int> removed = indices;
    std::vector<void*> removedItems = nodes;
    if (!std::is_sorted(removed.begin(), removed.end())) {
        ListModel::sortByIndex(removed, removedItems);
    }
    if (removed.front() < 0 || toSize(removed.back()) >= m_isAccepted.size()) {
        VAssertDoAssertion(u"FilterModel::itemsRemoved", __LINE__, "indices within the source");
        updateAcceptanceList();
        notifyModelChanged();
        return;
    }

    // Flags: close the gaps from the first removed position. A single one is erased, which
    // moves the shorter side of the queue in blocks.
    if (removed.size() == 1) {
        m_isAccepted.erase(m_isAccepted.begin() + removed.front());
    } else {
        std::size_t write = toSize(removed.front());
        std::size_t next = 0;
        for (std::size_t read = write; read < m_isAccepted.size(); ++read) {
            if (next < removed.size() && toSize(removed[next]) == read) {
                ++next;
                while (next < removed.size() && toSize(removed[next]) == read) {
                    ++next; // a position listed twice is removed once
                }
                continue;
            }
            m_isAccepted[write++] = m_isAccepted[read];
        }
        m_isAccepted.resize(write);
    }

    // Mapping: drop the entries removed, shift the others down by the removals before them.
    const auto firstAffected =
        std::lower_bound(m_mappingToOriginal.begin(), m_mappingToOriginal.end(), removed.front());
    const std::size_t tailStart = toSize(static_cast<int>(firstAffected - m_mappingToOriginal.begin()));
    std::vector<int> recordedIndices;
    std::vector<void*> recordedItems;
    // Read and written through iterators: indexing a deque finds the block anew each time.
    auto kept = firstAffected;
    std::size_t before = 0;
    std::size_t cursor = tailStart;
    for (auto read = firstAffected; read != m_mappingToOriginal.end(); ++read, ++cursor) {
        const int entry = *read;
        while (before < removed.size() && removed[before] < entry) {
            ++before;
        }
        if (before < removed.size() && removed[before] == entry) {
            recordedIndices.push_back(static_cast<int>(cursor));
            recordedItems.push_back(removedItems[before]);
            continue;
        }
        *kept++ = entry - static_cast<int>(before);
    }
    m_mappingToOriginal.erase(kept, m_mappingToOriginal.end());

    checkConsistency(lm);
    if (!recordedIndices.empty()) {
        notifyItemsRemoved(recordedIndices, recordedItems);
    }
}

void FilterModel::itemsChanged(const ListModel& lm, const std::vector<void*>& nodes) {
    const ListModel* const pLm = getListModel();
    if (&lm != pLm) {
        VAssertDoAssertion(u"FilterModel::itemsChanged", __LINE__, "&lm == pLm");
        return;
    }
    if (nodes.empty()) {
        VAssertDoAssertion(u"FilterModel::itemsChanged", __LINE__, "!nodes.empty()");
        return;
    }
    if (nodes.size() == 1) {
        respondToOneChange(lm, nodes);
    } else {
        respondToChanges(nodes, true);
    }
}

void FilterModel::respondToOneChange(const ListModel& source, const std::vector<void*>& items) {
    void* const pItem = items.front();
    // The source may have said where the element stands; then nothing is searched.
    const int indexOfChange = source.findChangedItem(items, 0);
    if (indexOfChange < 0 || toSize(indexOfChange) >= m_isAccepted.size()) {
        return;
    }
    const bool accepted = m_pPred->accept(pItem);
    const auto position = toSize(indexOfChange);
    if (accepted == m_isAccepted[position]) {
        if (accepted) {
            notifyItemChanged(pItem, filterPositionOf(indexOfChange));
        }
        return;
    }
    m_isAccepted[position] = accepted;
    const auto it = std::lower_bound(m_mappingToOriginal.begin(), m_mappingToOriginal.end(), indexOfChange);
    const int filterPosition = static_cast<int>(it - m_mappingToOriginal.begin());
    if (accepted) {
        m_mappingToOriginal.insert(it, indexOfChange);
        notifyItemInserted(filterPosition);
        return;
    }
    if (it == m_mappingToOriginal.end() || *it != indexOfChange) {
        VAssertDoAssertion(u"FilterModel::respondToOneChange", __LINE__, "*it == indexOfChange");
        return;
    }
    m_mappingToOriginal.erase(it);
    notifyItemRemoved(filterPosition, pItem);
}

void FilterModel::filterChanged(FilterPred& /*pred*/) {
    const ListModel* const pSource = getListModel();
    if (pSource == nullptr) {
        VAssertDoAssertion(u"FilterModel::filterChanged", __LINE__, "getListModel() != NULL");
        return;
    }
    std::vector<void*> all;
    all.reserve(toSize(std::max(pSource->getSize(), 0)));
    for (int position = 0; position < pSource->getSize(); ++position) {
        all.push_back(pSource->getElementAt(position));
    }
    respondToChanges(all, false);
}

int FilterModel::filterPositionOf(int sourcePosition) const {
    const auto it = std::lower_bound(m_mappingToOriginal.begin(), m_mappingToOriginal.end(), sourcePosition);
    return static_cast<int>(it - m_mappingToOriginal.begin());
}

void FilterModel::respondToChanges(const std::vector<void*>& items, bool reportChanged) {
    const ListModel* const pSource = getListModel();
    if (pSource == nullptr) {
        VAssertDoAssertion(u"FilterModel::respondToChanges", __LINE__, "getListModel() != NULL");
        return;
    }
    // Source positions of the changed elements. Sources list changed elements in source
    // order, so the element's own list position is tried first; the counting below needs
    // the positions ascending, so any other order is sorted.
    const std::vector<int> positions = pSource->findChangedItems(items);
    std::vector<std::pair<int, void*>> changes;
    changes.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (positions[i] >= 0 && toSize(positions[i]) < m_isAccepted.size()) {
            changes.emplace_back(positions[i], items[i]);
        }
    }
    if (!std::is_sorted(changes.begin(), changes.end(),
                        [](const auto& a, const auto& b) { return a.first < b.first; })) {
        std::stable_sort(changes.begin(), changes.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    std::vector<int> insertedPositions;
    std::vector<int> removedPositions;
    std::vector<void*> removedItems;
    std::vector<void*> changedItems;
    std::vector<int> changedSourcePositions;
    std::vector<int> flipped;
    int shownBefore = 0;
    std::size_t counted = 0;
    auto countedFlag = m_isAccepted.cbegin();
    for (const auto& [position, pItem] : changes) {
        const bool accepted = m_pPred->accept(pItem);
        const bool wasAccepted = m_isAccepted[toSize(position)];
        if (accepted != wasAccepted) {
            flipped.push_back(position);
            for (; counted < toSize(position); ++counted, ++countedFlag) {
                shownBefore += *countedFlag ? 1 : 0;
            }
            if (accepted) {
                insertedPositions.push_back(shownBefore++);
            } else {
                removedPositions.push_back(shownBefore);
                removedItems.push_back(pItem);
            }
        } else if (accepted && reportChanged) {
            changedItems.push_back(pItem);
            changedSourcePositions.push_back(position);
        }
    }

    // The answers just given are all that changed: the flags they flipped are set and the
    // map is rebuilt from the flags, without asking the predicate about every element again.
    if (!flipped.empty()) {
        for (const int position : flipped) {
            m_isAccepted[toSize(position)] = !m_isAccepted[toSize(position)];
        }
        m_mappingToOriginal.clear();
        int position = 0;
        for (const bool accepted : m_isAccepted) {
            if (accepted) {
                m_mappingToOriginal.push_back(position);
            }
            ++position;
        }
    }
    if (!insertedPositions.empty() && !removedPositions.empty()) {
        notifyModelChanged();
        return;
    }
    if (!insertedPositions.empty()) {
        notifyItemsInserted(insertedPositions);
    }
    if (!removedPositions.empty()) {
        notifyItemsRemoved(removedPositions, removedItems);
    }
    if (reportChanged && !changedItems.empty()) {
        // Positions after the rebuild above, so that this model's listeners need not search.
        std::vector<int> changedPositions;
        changedPositions.reserve(changedSourcePositions.size());
        for (const int sourcePosition : changedSourcePositions) {
            changedPositions.push_back(filterPositionOf(sourcePosition));
        }
        notifyItemsChanged(changedItems, changedPositions);
    }
}
