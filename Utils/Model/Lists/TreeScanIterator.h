#pragma once

class TreeNode;

// The base of tree walks: a start node and the node the walk stands on. Derived walks
// decide the order in incrementPointer. The tree must not change during a walk.
class TreeScanIterator {
public:
    explicit TreeScanIterator(TreeNode* pStart) : m_pStart(pStart), m_pCurrent(pStart) {}
    TreeScanIterator(const TreeScanIterator&) = default;
    TreeScanIterator& operator=(const TreeScanIterator&) = default;
    virtual ~TreeScanIterator() = default;

    bool hasMore() const { return m_pCurrent != nullptr; }
    // The current node (null once the walk is over), then a step forward.
    TreeNode* getNext() {
        TreeNode* const pNode = m_pCurrent;
        incrementPointer();
        return pNode;
    }

protected:
    virtual void incrementPointer() = 0;

    TreeNode* m_pStart;
    TreeNode* m_pCurrent;
};
