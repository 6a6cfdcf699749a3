#include "Utils/Model/Lists/ListModel.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Lists/ListPipeElement.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <unordered_map>
#include <utility>

ListModel::ListModel() = default;

ListModel::ListModel(const ListModel& /*other*/) {}

ListModel& ListModel::operator=(const ListModel& /*other*/) { return *this; }

// Listeners are never called from here: by now the derived model is gone.
ListModel::~ListModel() {
    if (m_pMovedItemIndices != nullptr) {
        VAssertDoAssertion(u"ListModel::~ListModel", __LINE__, "m_pMovedItemIndices == NULL");
    }
    if (!m_listeners.empty()) {
        VAssertDoAssertion(u"ListModel::~ListModel", __LINE__, "m_listeners.empty()");
    }
    if (m_pSnapshotList != nullptr) {
        VAssertDoAssertion(u"ListModel::~ListModel", __LINE__, "m_pSnapshotList == NULL");
    }
}

int ListModel::indexOf(const void* pElement) const {
    const int size = getSize();
    for (int index = 0; index < size; ++index) {
        if (getElementAt(index) == pElement) {
            return index;
        }
    }
    return -1;
}

std::vector<const void*> ListModel::getEntireList() const {
    std::vector<const void*> elements;
    const int size = getSize();
    elements.reserve(static_cast<std::size_t>(std::max(size, 0)));
    for (int index = 0; index < size; ++index) {
        elements.push_back(getElementAt(index));
    }
    return elements;
}

void ListModel::addListModelListener(ListModelListener& listener) {
    if (std::find(m_listeners.begin(), m_listeners.end(), &listener) != m_listeners.end()) {
        VAssertDoAssertion(u"ListModel::addListModelListener", __LINE__,
                           "find(m_listeners.begin(), m_listeners.end(), &ldl) == m_listeners.end()");
    }
    // Stages of a pipeline go first, so that whoever listens both to a source and to a
    // stage built on it finds the stage already up to date.
    if (!m_listeners.empty() && dynamic_cast<const ListPipeElement*>(&listener) != nullptr) {
        m_listeners.insert(m_listeners.begin(), &listener);
    } else {
        m_listeners.push_back(&listener);
    }
}

void ListModel::removeListModelListener(ListModelListener& listener) {
    const auto it = std::find(m_listeners.begin(), m_listeners.end(), &listener);
    if (it == m_listeners.end()) {
        VAssertDoAssertion(u"ListModel::removeListModelListener", __LINE__, "it != m_listeners.end()");
        return;
    }
    m_listeners.erase(it);
}

void ListModel::beginTransaction() {
    if (isTransactionInProgress()) {
        VAssertDoAssertion(u"ListModel::beginTransaction", __LINE__, "!isTransactionInProgress()");
    }
    m_pMovedItemIndices = std::make_unique<MovedItemIndices>();
}

void ListModel::endTransaction() {
    if (!isTransactionInProgress()) {
        VAssertDoAssertion(u"ListModel::endTransaction", __LINE__, "isTransactionInProgress()");
        return;
    }
    // The record lives until the moved notification is out, so listeners still see the
    // transaction as open while they hear of it.
    notifyItemsMoved(m_pMovedItemIndices->removed, m_pMovedItemIndices->inserted);
    m_pMovedItemIndices.reset();
}

unsigned ListModel::snapshotListenersForNotification() {
    if (m_pSnapshotList == nullptr) {
        m_pSnapshotList = std::make_unique<std::vector<Iterator>>();
    }
    m_pSnapshotList->emplace_back(m_listeners);
    return static_cast<unsigned>(m_pSnapshotList->size());
}

void ListModel::clearListenerSnapshot(unsigned id) {
    if (m_pSnapshotList == nullptr || m_pSnapshotList->empty()) {
        return;
    }
    if (id != m_pSnapshotList->size()) {
        VAssertDoAssertion(u"ListModel::clearListenerSnapshot", __LINE__, "id == m_pSnapshotList->size()");
    }
    m_pSnapshotList->pop_back();
    if (m_pSnapshotList->empty()) {
        m_pSnapshotList.reset();
    }
}

bool ListModel::areListenersPresent() {
    if (m_pSnapshotList != nullptr && !m_pSnapshotList->empty()) {
        return m_pSnapshotList->back().hasMore();
    }
    return !m_listeners.empty();
}

ListModel::Iterator ListModel::makeDeliveryPass() {
    if (!areListenersPresent()) {
        VAssertDoAssertion(u"ListModel::makeDeliveryPass", __LINE__, "areListenersPresent()");
    }
    if (m_pSnapshotList != nullptr && !m_pSnapshotList->empty()) {
        return m_pSnapshotList->back();
    }
    return Iterator(m_listeners);
}

void ListModel::notifyItemChanged(void* pItem) { notifyItemsChanged(std::vector<void*>{pItem}); }

void ListModel::notifyItemsChanged(const std::vector<void*>& items) { deliverChange(items, nullptr); }

void ListModel::notifyItemChanged(void* pItem, int position) {
    notifyItemsChanged(std::vector<void*>{pItem}, std::vector<int>{position});
}

void ListModel::notifyItemsChanged(const std::vector<void*>& items, const std::vector<int>& positions) {
    if (positions.size() != items.size()) {
        VAssertDoAssertion(u"ListModel::notifyItemsChanged", __LINE__, "positions.size() == items.size()");
        deliverChange(items, nullptr);
        return;
    }
    deliverChange(items, &positions);
}

void ListModel::deliverChange(const std::vector<void*>& items, const std::vector<int>* pPositions) {
    // A change reported while a removal or insertion is delivered is dropped: the
    // listeners are in the middle of re-reading positions.
    if (!areListenersPresent() || m_isUpdatingList) {
        return;
    }
    // Restores the outer change's record when a listener reports another change meanwhile.
    struct DeliveredChange {
        DeliveredChange(ListModel& model, const std::vector<void*>& items, const std::vector<int>* pPositions)
            : model(model), pOuterItems(model.m_pChangedItems), pOuterPositions(model.m_pChangedPositions) {
            model.m_pChangedItems = &items;
            model.m_pChangedPositions = pPositions;
        }
        ~DeliveredChange() {
            model.m_pChangedItems = pOuterItems;
            model.m_pChangedPositions = pOuterPositions;
        }
        DeliveredChange(const DeliveredChange&) = delete;
        DeliveredChange& operator=(const DeliveredChange&) = delete;

        ListModel& model;
        const std::vector<void*>* pOuterItems;
        const std::vector<int>* pOuterPositions;
    };
    const DeliveredChange delivered(*this, items, pPositions);
    for (Iterator pass = makeDeliveryPass(); pass.hasMore();) {
        if (ListModelListener* const pListener = pass.getNext()) {
            pListener->itemsChanged(*this, items);
        }
    }
}

std::vector<int> ListModel::findChangedItems(const std::vector<void*>& items) const {
    std::vector<int> positions(items.size(), -1);
    std::unordered_map<const void*, int> unplaced;
    const int size = getSize();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int listPosition = static_cast<int>(i);
        const int given = givenPositionOfChangedItem(items, i);
        if (given >= 0) {
            positions[i] = given;
        } else if (listPosition < size && getElementAt(listPosition) == items[i]) {
            positions[i] = listPosition;
        } else {
            unplaced.emplace(items[i], -1);
        }
    }
    if (unplaced.size() == 1) {
        unplaced.begin()->second = indexOf(unplaced.begin()->first);
    } else if (!unplaced.empty()) {
        for (int position = 0; position < size; ++position) {
            const auto found = unplaced.find(getElementAt(position));
            if (found != unplaced.end() && found->second < 0) {
                found->second = position;
            }
        }
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (positions[i] < 0) {
            positions[i] = unplaced[items[i]];
        }
    }
    return positions;
}

int ListModel::findChangedItem(const std::vector<void*>& items, std::size_t i) const {
    if (i >= items.size()) {
        VAssertDoAssertion(u"ListModel::findChangedItem", __LINE__, "i < items.size()");
        return -1;
    }
    const int given = givenPositionOfChangedItem(items, i);
    return given >= 0 ? given : indexOf(items[i]);
}

// The given position is only a hint: it is taken once this model confirms it, so a
// notifier that gave a stale one costs a search, never a wrong answer.
int ListModel::givenPositionOfChangedItem(const std::vector<void*>& items, std::size_t i) const {
    if (&items != m_pChangedItems || m_pChangedPositions == nullptr || i >= items.size()) {
        return -1;
    }
    const int position = (*m_pChangedPositions)[i];
    if (position >= 0 && position < getSize() && getElementAt(position) == items[i]) {
        return position;
    }
    return -1;
}

void ListModel::notifyItemInserted(int index) { notifyItemsInserted(std::vector<int>{index}); }

void ListModel::notifyItemsInserted(const std::vector<int>& indices) {
    if (m_pMovedItemIndices != nullptr) {
        m_pMovedItemIndices->inserted.insert(m_pMovedItemIndices->inserted.end(), indices.begin(), indices.end());
    }
    if (!areListenersPresent()) {
        return;
    }
    if (m_isUpdatingList) {
        VAssertDoAssertion(u"ListModel::notifyItemsInserted", __LINE__, "!m_isUpdatingList");
        return;
    }
    m_isUpdatingList = true;
    for (Iterator pass = makeDeliveryPass(); pass.hasMore();) {
        ListModelListener* const pListener = pass.getNext();
        // The last listener told may change this model again: everyone else is up to date.
        if (!pass.hasMore()) {
            m_isUpdatingList = false;
        }
        if (pListener != nullptr) {
            pListener->itemsInserted(*this, indices);
        }
    }
    // Also when the pass ended early because the remaining listeners were removed.
    m_isUpdatingList = false;
}

void ListModel::notifyItemRemoved(int index, void* pItem) {
    notifyItemsRemoved(std::vector<int>{index}, std::vector<void*>{pItem});
}

void ListModel::notifyItemsRemoved(int first, const std::vector<void*>& items) {
    notifyItemsRemoved(generateRamp(first, static_cast<int>(items.size())), items);
}

void ListModel::notifyItemsRemoved(const std::vector<int>& indices, const std::vector<void*>& items) {
    if (!areListenersPresent() && m_pMovedItemIndices == nullptr) {
        return;
    }
    if (m_isUpdatingList) {
        VAssertDoAssertion(u"ListModel::notifyItemsRemoved", __LINE__, "false");
        return;
    }
    const bool ascending = std::adjacent_find(indices.begin(), indices.end(),
                                              [](int before, int after) { return after <= before; }) == indices.end();
    m_isUpdatingList = true;
    if (ascending) {
        deliverRemoval(indices, items);
    } else {
        std::vector<int> sortedIndices = indices;
        std::vector<void*> sortedItems = items;
        sortByIndex(sortedIndices, sortedItems);
        deliverRemoval(sortedIndices, sortedItems);
    }
    m_isUpdatingList = false;
}

void ListModel::deliverRemoval(const std::vector<int>& indices, const std::vector<void*>& items) {
    if (m_pMovedItemIndices != nullptr) {
        m_pMovedItemIndices->removed.insert(m_pMovedItemIndices->removed.end(), indices.begin(), indices.end());
    }
    if (!areListenersPresent()) {
        return;
    }
    for (Iterator pass = makeDeliveryPass(); pass.hasMore();) {
        if (ListModelListener* const pListener = pass.getNext()) {
            pListener->itemsRemoved(*this, indices, items);
        }
    }
}

void ListModel::notifyItemsMoved(const std::vector<int>& oldIndices, const std::vector<int>& newIndices) {
    // Listeners pair the two lists by position: lists of unequal length are not sent, so
    // that no listener reads past the shorter one.
    if (oldIndices.size() != newIndices.size()) {
        VAssertDoAssertion(u"ListModel::notifyItemsMoved", __LINE__, "oldIndices.size() == newIndices.size()");
        return;
    }
    if (oldIndices.empty() || !areListenersPresent()) {
        return;
    }
    for (Iterator pass = makeDeliveryPass(); pass.hasMore();) {
        if (ListModelListener* const pListener = pass.getNext()) {
            pListener->itemsMoved(*this, oldIndices, newIndices);
        }
    }
}

void ListModel::notifyModelChanged() {
    if (!areListenersPresent()) {
        return;
    }
    for (Iterator pass = makeDeliveryPass(); pass.hasMore();) {
        if (ListModelListener* const pListener = pass.getNext()) {
            pListener->modelChanged(*this);
        }
    }
}

std::vector<int> ListModel::generateRamp(int first, int count) {
    std::vector<int> ramp(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(ramp.begin(), ramp.end(), first);
    return ramp;
}

std::vector<int> ListModel::getIndices(const std::vector<void*>& itemList, const std::vector<void*>& items) {
    std::vector<int> indices;
    indices.reserve(items.size());
    for (void* const pItem : items) {
        const auto it = std::find(itemList.begin(), itemList.end(), pItem);
        if (it == itemList.end()) {
            VAssertDoAssertion(u"ListModel::getIndices", __LINE__, "it != itemList.end()");
        }
        indices.push_back(static_cast<int>(it - itemList.begin()));
    }
    return indices;
}

void ListModel::eraseByIndex(const std::vector<int>& indices, std::vector<void*>& items) {
    for (const int index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
            VAssertDoAssertion(u"ListModel::eraseByIndex", __LINE__, "index >= 0 && index < items.size()");
            continue;
        }
        items[static_cast<std::size_t>(index)] = nullptr;
    }
    std::erase(items, nullptr);
}

void ListModel::sortByIndex(std::vector<int>& indices, std::vector<void*>& items) {
    // The lists are parallel by position; unequal ones are left as they are rather than
    // paired past the end of the shorter.
    if (indices.size() != items.size()) {
        VAssertDoAssertion(u"ListModel::sortByIndex", __LINE__, "indices.size() == items.size()");
        return;
    }
    std::vector<std::pair<int, void*>> pairs;
    pairs.reserve(indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        pairs.emplace_back(indices[i], items[i]);
    }
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        indices[i] = pairs[i].first;
        items[i] = pairs[i].second;
    }
}

void ListModel::reshuffleIndices(std::vector<int>& indices, int threshold) {
    for (int& index : indices) {
        if (index >= threshold) {
            ++index;
        }
    }
}
