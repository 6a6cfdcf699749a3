#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class TreeNode;
class VDescriptor;

// Decides whether a node may have children and where a new child goes.
class TreeInserter {
public:
    virtual ~TreeInserter() = default;
    virtual bool allowsChildren(const TreeNode& parent) const = 0;
    // The position for a new child among `childCount` children; `requestedIndex` is
    // -1 for "after the last child".
    virtual std::size_t insertionIndex(const TreeNode& parent, const TreeNode& child, int requestedIndex,
                                       std::size_t childCount) const = 0;
};

// Base of tree elements: each node owns its children, in order, and links to its parent.
class TreeNode {
public:
    virtual ~TreeNode();

    // The node owns the child from then on and becomes its parent. False (and the child
    // is destroyed) when the inserter refuses children.
    bool addChild(std::unique_ptr<TreeNode> child);
    bool insertChildAt(std::unique_ptr<TreeNode> child, int index);
    // Hands the child back to the caller; null (after an assertion) for a bad index.
    std::unique_ptr<TreeNode> removeChildAt(int index);

    int getChildCount() const { return static_cast<int>(m_children.size()); }
    // Null for an index out of range.
    TreeNode* getChildAt(int index) const;
    // A copy of the child list, so a caller may change the children while it iterates.
    std::vector<TreeNode*> getChildren() const;
    TreeNode* getParent() const { return m_pParent; }

    virtual const TreeInserter& getInserter() const;
    virtual const VDescriptor* getDescriptor() const = 0;
    virtual std::unique_ptr<TreeNode> cloneNode() const = 0;

    // Children allowed, kept in the order in which they were added or inserted.
    static const TreeInserter& listTreeInserter;

protected:
    TreeNode() = default;
    // A copy is a node of its own: no parent and no children.
    TreeNode(const TreeNode& /*other*/) {}
    TreeNode& operator=(const TreeNode& /*other*/) { return *this; }

private:
    TreeNode* m_pParent = nullptr;
    std::vector<std::unique_ptr<TreeNode>> m_children;
};
