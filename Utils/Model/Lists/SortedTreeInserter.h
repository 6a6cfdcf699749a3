#pragma once

#include "Utils/Model/Lists/TreeInserter.h"

#include <memory>

// The order of a sorted parent's children: true when a sorts before b.
class TreeNodeSortPred {
public:
    // Virtual: a sorted inserter owns and destroys its predicate through this base.
    virtual ~TreeNodeSortPred() = default;
    virtual bool operator()(const TreeNode& a, const TreeNode& b) const = 0;
};

// Children kept sorted by a predicate: binary search, merge insertion, and moving a child
// whose sort key changed (updateChildPosition). Equal keys keep their order of arrival.
class SortedTreeInserter : public TreeInserter {
public:
    explicit SortedTreeInserter(std::unique_ptr<TreeNodeSortPred> pPred = nullptr) : m_pPred(std::move(pPred)) {}

    bool getAllowsChildren(const TreeNode& /*parent*/) const override { return true; }
    int indexOf(const TreeNode& parent, const TreeNode& child) const override;
    // The index is ignored: the predicate decides.
    bool insertChildren(TreeNode& parent, TreeNode::OwnedSequence children, int index) const override;
    bool updateChildPosition(TreeNode& parent, const TreeNode& child) const override;

    // The child at index stands in order with its neighbours.
    bool isOrderedAround(const TreeNode& parent, int index) const;
    bool isStillSorted(const TreeNode& parent) const;

protected:
    // The order for parent's children; derived inserters choose it per parent.
    virtual const TreeNodeSortPred& getSortPredicate(const TreeNode& parent) const;

private:
    // The predicate, with null entries before every node.
    bool before(const TreeNode& parent, const TreeNode* a, const TreeNode* b) const;

    std::unique_ptr<TreeNodeSortPred> m_pPred;
};
