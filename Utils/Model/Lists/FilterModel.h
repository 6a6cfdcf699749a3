#pragma once

#include "Utils/Model/Lists/FilterChangeListener.h"
#include "Utils/Model/Lists/FilterPred.h"
#include "Utils/Model/Lists/ListPipeElement.h"

#include <cstdint>
#include <deque>
#include <vector>

// The filtering stage of a list pipeline: shows the source's elements that the predicate
// accepts, in source order. Keeps one acceptance flag per source element and a map from
// its own positions to source positions, and updates both incrementally on the source's
// insertions, removals and changes; the predicate's change re-evaluates everything.
//
// The predicate must outlive the model; the model must be detached before it dies.
class FilterModel : public ListPipeElement, public FilterChangeListener {
public:
    explicit FilterModel(const FilterPred& pred);
    ~FilterModel() override;
    FilterModel(const FilterModel&) = delete;
    FilterModel& operator=(const FilterModel&) = delete;

    void* getElementAt(int index) const override;
    int getSize() const override;
    // Walks the map to source positions rather than asking for each position in turn.
    std::vector<const void*> getEntireList() const override;

    void itemsChanged(const ListModel& model, const std::vector<void*>& items) override;
    void itemsInserted(const ListModel& model, const std::vector<int>& indices) override;
    void itemsRemoved(const ListModel& model, const std::vector<int>& indices,
                      const std::vector<void*>& items) override;

    void filterChanged(FilterPred& pred) override;

protected:
    void onChangeModel() override;
    void onClearModel() override;

    // Evaluates the predicate over the whole source.
    void updateAcceptanceList();
    // Evaluates the predicate for these elements of the source and reports what it shows,
    // hides and (with reportChanged) keeps showing.
    void respondToChanges(const std::vector<void*>& items, bool reportChanged);

private:
    void respondToOneChange(const ListModel& source, const std::vector<void*>& items);
    void checkConsistency(const ListModel& source) const;
    // This model's position of a shown source position.
    int filterPositionOf(int sourcePosition) const;

    const FilterPred* m_pPred;
    std::deque<bool> m_isAccepted;
    std::deque<std::int32_t> m_mappingToOriginal;
};
