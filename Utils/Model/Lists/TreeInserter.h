#pragma once

#include "Utils/Model/Lists/TreeNode.h"

// Decides whether a node may have children and where they go. Only inserters change a
// node's children and make full links. Stateless unless a derived class says otherwise.
class TreeInserter {
public:
    TreeInserter() = default;
    TreeInserter(const TreeInserter&) = delete;
    TreeInserter& operator=(const TreeInserter&) = delete;
    virtual ~TreeInserter() = default;

    virtual bool getAllowsChildren(const TreeNode& parent) const = 0;
    // -1 when child is not among parent's children.
    virtual int indexOf(const TreeNode& parent, const TreeNode& child) const = 0;
    // Takes the children; refused ones are destroyed. index may be ignored.
    virtual bool insertChildren(TreeNode& parent, TreeNode::OwnedSequence children, int index) const = 0;
    // False when nothing had to move.
    virtual bool updateChildPosition(TreeNode& /*parent*/, const TreeNode& /*child*/) const { return false; }

protected:
    static TreeNode::OwnedSequence& getChildren(TreeNode& parent) { return parent.m_pChildren; }
    static const TreeNode::OwnedSequence& getChildren(const TreeNode& parent) { return parent.m_pChildren; }
    static void notifyNodesInserted(TreeNode& parent, const int* indices, int count) {
        parent.notifyNodesInserted(indices, count);
    }
    // Makes child a full child of parent; the caller has put it into parent's children.
    static void setFullLink(TreeNode& parent, TreeNode& child) {
        child.m_pParent = &parent;
        child.m_fullLink = true;
    }
    // True when every child is non-null and none is already linked to parent (reported).
    static bool areInsertable(const TreeNode& parent, const TreeNode::OwnedSequence& children,
                              const char16_t* function, const char* linkedExpression);
};

// No children: the inserter of every node class that does not choose another.
class NullTreeInserter final : public TreeInserter {
public:
    static const NullTreeInserter& shared();

    bool getAllowsChildren(const TreeNode& /*parent*/) const override { return false; }
    int indexOf(const TreeNode& /*parent*/, const TreeNode& /*child*/) const override { return -1; }
    bool insertChildren(TreeNode& parent, TreeNode::OwnedSequence children, int index) const override;
};

// Children kept in the order and at the positions given.
class ListTreeInserter : public TreeInserter {
public:
    static const ListTreeInserter& shared();

    bool getAllowsChildren(const TreeNode& /*parent*/) const override { return true; }
    int indexOf(const TreeNode& parent, const TreeNode& child) const override;
    bool insertChildren(TreeNode& parent, TreeNode::OwnedSequence children, int index) const override;
};
