#pragma once

#include "Utils/Model/Lists/ListModelListener.h"
#include "Utils/Model/Lists/ListenerIterator.h"

#include <cstddef>
#include <memory>
#include <vector>

// The observable list every table, list box and list-like registry rests on. A concrete
// model hands out its elements as untyped pointers by position, changes its own contents
// and then calls the protected notifications, which tell the registered listeners.
//
// Delivery rules:
// - pipe elements (filters, sorters, ...) are told before ordinary listeners, the most
//   recently attached stage first; ordinary listeners in order of registration;
// - each pass walks a ListenerIterator: a listener added during it is not called, one
//   removed during it is not called after its removal;
// - while a removal is delivered no listener may report another insertion or removal of
//   this model (reported and dropped) and a change it reports is dropped silently; while
//   an insertion is delivered only the last listener of the pass may;
// - a transaction collects removed and inserted positions and ends with one moved
//   notification pairing them;
// - a listener snapshot freezes who is told until it is cleared.
//
// Misuse is reported through VAssertDoAssertion and the operation goes on. One thread.
class ListModel {
public:
    using Listeners = std::vector<ListModelListener*>;

    virtual ~ListModel();

    virtual void* getElementAt(int index) const = 0;
    virtual int getSize() const = 0;
    // The first position whose element is this very pointer, or -1.
    virtual int indexOf(const void* pElement) const;
    // The elements of positions 0 to getSize() - 1.
    virtual std::vector<const void*> getEntireList() const;

    // A listener already registered is reported and registered a second time.
    void addListModelListener(ListModelListener& listener);
    // Unregisters the first occurrence; an unregistered listener is reported.
    void removeListModelListener(ListModelListener& listener);

    bool isTransactionInProgress() const { return m_pMovedItemIndices != nullptr; }
    // Transactions do not nest: beginning a second one reports it and drops what the
    // open one collected.
    void beginTransaction();
    void endTransaction();

    // Freezes the listeners that are told until the snapshot is cleared; returns its id,
    // the new depth of the snapshot stack. Snapshots are cleared in reverse order.
    unsigned snapshotListenersForNotification();
    void clearListenerSnapshot(unsigned id);

    void notifyItemChanged(void* pItem);
    void notifyItemsChanged(const std::vector<void*>& items);
    // The same, from a notifier that knows where the elements stand: positions[i] is the
    // position of items[i]. Listeners may then find them without a search (see
    // findChangedItem); lists of unequal length are reported and sent without positions.
    void notifyItemChanged(void* pItem, int position);
    void notifyItemsChanged(const std::vector<void*>& items, const std::vector<int>& positions);

    // For a listener inside itemsChanged: the position of items[i] in this model. The
    // position the notifier gave is taken when items is the very list being delivered and
    // this model holds that element there; otherwise indexOf searches. -1 when not held.
    int findChangedItem(const std::vector<void*>& items, std::size_t i) const;
    // The same without the search: -1 unless the notifier gave a position that holds it.
    int givenPositionOfChangedItem(const std::vector<void*>& items, std::size_t i) const;
    // The positions of all of items, -1 for those not held: where the notifier said, else
    // at their own list position (a full list is in model order), and the rest found in
    // one walk over the model rather than one search each.
    std::vector<int> findChangedItems(const std::vector<void*>& items) const;

    // first, first + 1, ..., first + count - 1.
    static std::vector<int> generateRamp(int first, int count);
    // For each of items, the position of its first occurrence in itemList.
    static std::vector<int> getIndices(const std::vector<void*>& itemList, const std::vector<void*>& items);
    // Removes the entries at these positions; entries that already were null go as well.
    static void eraseByIndex(const std::vector<int>& indices, std::vector<void*>& items);
    // Reorders both parallel lists so that the indices ascend.
    static void sortByIndex(std::vector<int>& indices, std::vector<void*>& items);
    // Adds one to every index >= threshold (after one insertion at threshold).
    static void reshuffleIndices(std::vector<int>& indices, int threshold);

protected:
    ListModel();
    // A copy or an assignment takes no listener, transaction or snapshot along.
    ListModel(const ListModel& other);
    ListModel& operator=(const ListModel& other);

    const Listeners* getListeners() const { return &m_listeners; }

    void notifyItemInserted(int index);
    void notifyItemsInserted(const std::vector<int>& indices);
    void notifyItemRemoved(int index, void* pItem);
    void notifyItemsRemoved(const std::vector<int>& indices, const std::vector<void*>& items);
    void notifyItemsRemoved(int first, const std::vector<void*>& items);
    void notifyItemsMoved(const std::vector<int>& oldIndices, const std::vector<int>& newIndices);
    void notifyModelChanged();

private:
    using Iterator = ListenerIterator<ListModelListener>;

    // The positions a transaction collected, each in reporting order.
    struct MovedItemIndices {
        std::vector<int> removed;
        std::vector<int> inserted;
    };

    bool areListenersPresent();
    Iterator makeDeliveryPass();
    void deliverRemoval(const std::vector<int>& indices, const std::vector<void*>& items);
    void deliverChange(const std::vector<void*>& items, const std::vector<int>* pPositions);

    Listeners m_listeners;
    std::unique_ptr<MovedItemIndices> m_pMovedItemIndices;
    bool m_isUpdatingList = false;
    std::unique_ptr<std::vector<Iterator>> m_pSnapshotList;
    // The change being delivered and the positions its notifier gave (null when none);
    // a change delivered from within another restores the outer one afterwards.
    const std::vector<void*>* m_pChangedItems = nullptr;
    const std::vector<int>* m_pChangedPositions = nullptr;
};
