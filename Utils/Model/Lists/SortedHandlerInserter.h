#pragma once

#include "Utils/Model/Lists/SortedTreeInserter.h"

// The inserter of every tree node handler: children sorted by the predicate their
// parent handler names, so one shared instance serves handlers of any order.
class SortedHandlerInserter final : public SortedTreeInserter {
public:
    static const SortedHandlerInserter& shared();

    // The handler's own answer.
    bool getAllowsChildren(const TreeNode& parent) const override;

protected:
    const TreeNodeSortPred& getSortPredicate(const TreeNode& parent) const override;
};
