#pragma once

#include "Utils/Model/Lists/KeyPred.h"
#include "Utils/Model/Lists/ListPipeElement.h"
#include "Utils/Model/Lists/PredicateChangeListener.h"
#include "Utils/Model/Lists/SortPred.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The sorting stage of a list pipeline: shows its source's elements in the order of a
// sort predicate, ties in source order, keeping only an index from display positions to
// source positions and the reverse map. Source insertions, removals and changes update
// both incrementally; a changed element that leaves its place is reported as moved. Only
// an attach, a predicate change, or changes that find the index out of order around them
// (something was placed against a value not yet reported changed) sort everything again;
// a source reset starts from the order shown last.
//
// The default predicate is a KeyPred of its own. A predicate supplied instead must outlive
// the sorter or be replaced first; the sorter must be detached before it dies.
class TableSorter : public ListPipeElement, public PredicateChangeListener {
public:
    explicit TableSorter(unsigned numberKeys, const SortPred* pPred = nullptr);
    ~TableSorter() override;
    TableSorter(const TableSorter&) = delete;
    TableSorter& operator=(const TableSorter&) = delete;

    void setSortPredicate(const SortPred& pred);
    void useDefaultPredicate() { setSortPredicate(m_defaultPred); }
    KeyPred& getDefaultPredicate() { return m_defaultPred; }
    bool isUsingDefaultPredicate() const { return m_pCurrentPred == &m_defaultPred; }
    const SortPred* getSortPredicate() const { return m_pCurrentPred; }

    // Re-sorts everything from scratch; true when the index changed. The sorter's own
    // listeners are not told (see predicateChanged).
    bool rebuildIndex();
    // True when no displayed element sorts before the one shown ahead of it.
    bool isSorted() const;

    // The display position showing this source position, or -1.
    int displayIndexFromDataIndex(int index) const;
    // The source position shown at this display position.
    int dataIndexFromDisplayIndex(int index) const;
    // As dataIndexFromDisplayIndex, unchecked; -1 while nothing is shown.
    int getSortedIndex(int displayPosition) const;
    // The predicate's answer for the source elements at these source positions.
    int compare(int a, int b) const;

    void* getElementAt(int index) const override;
    int getSize() const override { return static_cast<int>(m_dataIndex.size()); }

    void itemsChanged(const ListModel& model, const std::vector<void*>& items) override;
    void itemsInserted(const ListModel& model, const std::vector<int>& indices) override;
    void itemsRemoved(const ListModel& model, const std::vector<int>& indices,
                      const std::vector<void*>& items) override;
    void itemsMoved(const ListModel& model, const std::vector<int>& oldIndices,
                    const std::vector<int>& newIndices) override;

    // Re-sorts without telling the sorter's listeners: whoever changed the predicate
    // redraws the view that shows it.
    void predicateChanged(const SortPred& pred) override;

protected:
    void onChangeModel() override;
    void onClearModel() override;

private:
    bool isOrdered() const { return m_pCurrentPred != nullptr && !m_pCurrentPred->isNull(); }
    // The order of every update: the predicate first, then source position, so that ties
    // keep source order whatever sequence of updates brought the elements here. Elements
    // are passed at hand (those shown are kept in m_shown), so no comparison asks the source.
    // Defined here so that every file of the sorter can inline them into its loops.
    bool sortsBefore(const void* pA, std::int32_t a, const void* pB, std::int32_t b) const {
        const int result = m_pCurrentPred->compare(pA, pB);
        return result < 0 || (result == 0 && a < b);
    }
    bool displayedBefore(std::size_t displayA, std::size_t displayB) const {
        return sortsBefore(m_shown[displayA], m_dataIndex[displayA], m_shown[displayB], m_dataIndex[displayB]);
    }
    void showSourceOrder(int size);
    // Makes index the display index and shown the elements at its positions; true when
    // the index changed.
    bool adoptIndex(std::vector<std::int32_t> index, std::vector<const void*> shown);
    // As rebuildIndex after a reset of the source, starting from the order shown last.
    bool resortFromLastOrder();
    // Takes the elements shown again from the source.
    void refreshShown();
    // Reports every element shown as changed.
    void reportAllChanged();
    void rebuildReverseFrom(std::size_t firstDisplay);
    // A single insertion or removal: a few passes the compiler vectorises.
    void insertOne(std::int32_t sourcePosition);
    void removeOne(std::int32_t sourcePosition, void* pItem);
    // Moves display position from to position to, shifting those between.
    void moveEntry(std::size_t from, std::size_t to);
    // The first display position in [from, to) whose entry does not sort before entry, by
    // binary search. Defined on any index: between an insertion and the report of the
    // changes that came with it, the index may hold entries not yet back in order.
    std::size_t placeOf(const void* pElement, std::int32_t entry, std::size_t from, std::size_t to) const;
    // Re-sorts everything and reports as moved every element that stands elsewhere now,
    // then the changed ones that did not move as changed.
    void resortAfterChanges(const std::vector<std::pair<std::int32_t, void*>>& changes);
    void respondToOneChange(void* pItem, std::int32_t sourcePosition);
    void respondToChanges(const std::vector<std::pair<std::int32_t, void*>>& changes);
    // The fallback for notifications that do not fit the index: sort afresh, report a reset.
    void resortAndReport();

    std::vector<std::int32_t> m_dataIndex;
    // m_displayIndex[s] is the display position of source position s.
    std::vector<std::int32_t> m_displayIndex;
    // m_shown[p] is the element shown at display position p, kept so that after a reset
    // of the source the order shown last can be followed.
    std::vector<const void*> m_shown;
    KeyPred m_defaultPred;
    const SortPred* m_pCurrentPred = nullptr;
};
