#pragma once

#include <vector>

class TreeModel;
class TreeNode;

// Told by a TreeModel of the changes of its tree; every notification does nothing unless
// overridden. A listener made with allowsUpdatesDuringTransaction false hears nothing of
// the removals and insertions of a move transaction, only its closing treeNodesMoved.
class TreeModelListener {
public:
    explicit TreeModelListener(bool allowsUpdatesDuringTransaction = true)
        : m_allowsUpdatesDuringTransaction(allowsUpdatesDuringTransaction) {}
    // A copy keeps the flag but is registered nowhere.
    TreeModelListener(const TreeModelListener& other)
        : m_allowsUpdatesDuringTransaction(other.m_allowsUpdatesDuringTransaction) {}
    TreeModelListener& operator=(const TreeModelListener& other) {
        m_allowsUpdatesDuringTransaction = other.m_allowsUpdatesDuringTransaction;
        return *this;
    }
    // Reports a listener still registered, and unregisters it so the model calls no dead one.
    virtual ~TreeModelListener();

    virtual void treeNodeChanged(TreeNode& /*node*/, const void* /*data*/, unsigned /*hint*/) {}
    virtual void treeNodesChanged(const std::vector<TreeNode*>& /*nodes*/) {}
    // The subtree below node is to be read again.
    virtual void treeStructureChanged(TreeNode& /*node*/) {}
    virtual void treeNodesInserted(TreeNode& /*parent*/, const int* /*indices*/, int /*count*/) {}
    virtual void treeNodesRemoved(TreeNode& /*parent*/, const int* /*indices*/,
                                  const std::vector<TreeNode*>& /*removed*/) {}
    // Entry i of oldIndices went to entry i of newIndices; both have the same length.
    virtual void treeNodesMoved(TreeNode& /*parent*/, const std::vector<int>& /*oldIndices*/,
                                const std::vector<int>& /*newIndices*/) {}
    virtual void treeNodeReplaced(TreeNode& /*parent*/, TreeNode& /*oldNode*/, TreeNode& /*newNode*/) {}

    bool allowsUpdatesDuringTransaction() const { return m_allowsUpdatesDuringTransaction; }

protected:
    TreeModel* getModelBeingMonitored() const { return m_pModelBeingMonitored; }

private:
    friend class TreeModel;

    TreeModel* m_pModelBeingMonitored = nullptr;
    bool m_allowsUpdatesDuringTransaction;
};
