#pragma once

#include "Utils/Model/Lists/DepthFirstTreeIterator.h"

#include <memory>
#include <vector>

class TreeInserter;
class TreeModel;
class TreeNode;
class VDescriptor;

// Chooses nodes, for TreeNode::findChildren.
class AcceptNodePred {
public:
    virtual ~AcceptNodePred() = default;
    virtual bool isAccepted(const TreeNode& node) const = 0;
};

// The base of every tree: a node owns its children, knows its parent and reports each
// structural change to the TreeModel of its tree. Where a child goes is decided by the
// node's inserter (getInserter), not by the node; the base inserter allows no children.
//
// Links: a child that an inserter put into its parent's children is fully linked; a
// node given a parent by setParent alone is partially linked: it reaches the parent
// through getParent, getRoot, getLevel and getPath, but is not one of its children,
// belongs to no model and reports its changes to nobody.
//
// Ownership is explicit: insertion takes the children, removal hands them back, and
// unlinking a fully linked node from its parent hands it to the caller.
class TreeNode {
public:
    using Owned = std::unique_ptr<TreeNode>;
    using OwnedSequence = std::vector<Owned>;

    virtual ~TreeNode();

    // A copy of this node alone (no parent, no children); null when the class cannot copy.
    virtual Owned cloneNode() const = 0;
    // cloneNode, then cloneChildren into the copy.
    virtual Owned cloneElementAndChildren() const;
    // Copies of the children (one level; override for whole subtrees) added to target.
    virtual void cloneChildren(TreeNode& target) const;
    // A copy of the child list, so a caller may change the children while it walks it.
    virtual std::vector<TreeNode*> getChildren() const;
    virtual int getChildCount() const;
    // Null for an index out of range.
    virtual TreeNode* getChildAt(int index) const;
    // Reports this node as completely changed, then destroys every child.
    virtual void removeAndDeleteAllChildren();
    // Removal never destroys: the removed nodes go back to the caller, unlinked.
    virtual Owned removeChildAt(int index);
    virtual Owned removeChild(TreeNode& child);
    // Positions first..last inclusive.
    virtual OwnedSequence removeChildren(int first, int last);
    // Nodes that are not children are reported and left alone.
    virtual OwnedSequence removeChildren(const std::vector<TreeNode*>& nodes);
    virtual OwnedSequence removeChildren(TreeNode* const* nodes, int count);
    virtual const TreeInserter& getInserter() const;
    virtual int indexOf(const TreeNode& child) const;
    // Resets the parent link; a node that was fully linked comes back from its parent's
    // children to the caller, who owns it from then on (null otherwise).
    [[nodiscard]] virtual Owned clearParent();
    virtual TreeNode* getParent() const { return m_pParent; }
    // A partial link to parent, after clearParent (whose result is handed back).
    [[nodiscard]] virtual Owned setParent(TreeNode& parent);
    virtual TreeNode& getRoot() const;
    // A pre-order walk of this node's subtree, this node first.
    virtual DepthFirstTreeIterator getDepthFirstIterator() const;
    virtual const VDescriptor* getDescriptor() const = 0;
    virtual void notifyNodeChanged(const void* data, unsigned hint);

    bool getAllowsChildren() const;
    // The node owns the children from then on. False when the inserter refuses them;
    // refused children are destroyed.
    bool insertChildAt(Owned child, int index);
    bool addChild(Owned child);
    bool insertChildren(OwnedSequence children, int index);
    bool addChildren(OwnedSequence children);
    // After a child's sort key changed: moves it to its place (sorted inserters only).
    bool updateChildPosition(const TreeNode& child);
    std::vector<TreeNode*> findChildren(const AcceptNodePred& pred) const;

    bool isRoot() const { return m_pParent == nullptr; }
    bool isFullParentLink() const { return m_fullLink; }
    int getLevel() const;
    // The root first, this node last.
    std::vector<const TreeNode*> getPath() const;
    bool isDescendantOrEqualTo(const TreeNode& node) const;
    bool isAncestorOrEqualTo(const TreeNode& node) const { return node.isDescendantOrEqualTo(*this); }
    bool hasFullyLinkedAncestors() const;
    // The model of the root, reached only through full links; null otherwise.
    TreeModel* getTreeModel() const;

    void notifyNodeCompletelyChanged();

protected:
    // New nodes and copies are detached, childless and belong to no model.
    TreeNode() = default;
    TreeNode(const TreeNode& /*other*/) {}
    TreeNode& operator=(const TreeNode& /*other*/) { return *this; }

    void notifyNodeReplaced(TreeNode& oldNode, TreeNode& newNode);
    void notifyNodesInserted(const int* indices, int count);
    void notifyNodesRemoved(const int* indices, const std::vector<TreeNode*>& removed);

private:
    friend class TreeInserter;
    friend class TreeModel;

    void setTreeModel(TreeModel* pModel);
    Owned takeChildAt(int index);
    OwnedSequence takeChildrenAt(const std::vector<int>& positions);
    void unlink();

    // The children, in order; they are destroyed with the node.
    OwnedSequence m_pChildren;
    TreeNode* m_pParent = nullptr;
    // Set on a root by the model it is the root of.
    TreeModel* m_pTreeModel = nullptr;
    bool m_fullLink = false;
};
