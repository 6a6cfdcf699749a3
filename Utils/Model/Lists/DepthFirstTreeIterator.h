#pragma once

#include "Utils/Model/Lists/TreeScanIterator.h"

#include <vector>

// Walks the subtree of its start node in pre-order: a node before its children, children
// in position order. Derived walks prune with continueDescent and follow the descent
// through the stack hooks.
class DepthFirstTreeIterator : public TreeScanIterator {
public:
    explicit DepthFirstTreeIterator(TreeNode* pStart) : TreeScanIterator(pStart) {}

protected:
    void incrementPointer() override;
    // False skips the children of the node (which is still returned itself).
    virtual bool continueDescent(const TreeNode& /*node*/) const { return true; }
    virtual void onPopStack() {}
    virtual void onPushStack() {}

    // The last step went down into children.
    bool hasDescended() const { return m_hasDescended; }
    bool hasParent() const { return m_pParent != nullptr; }
    // Climbs one level: the node whose children were being walked becomes current again.
    void popStack();

private:
    int topOfStackValue() const { return m_positions.back(); }

    std::vector<int> m_positions;     // child position at each level below the start
    TreeNode* m_pParent = nullptr;    // the node whose children are being walked
    bool m_hasDescended = false;
};
