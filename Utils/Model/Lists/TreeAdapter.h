#pragma once

#include "Utils/Model/Lists/TreeModel.h"
#include "Utils/Model/Lists/TreeModelListener.h"
#include "Utils/Model/Lists/TreeNodeHandler.h"

#include <memory>
#include <vector>

// Mirrors the tree of another model in a tree of its own, made of tree node handlers
// (one per source node the handlers choose to show), and keeps the mirror up to date as
// the observed tree changes: node changes, insertions, removals and structure changes
// become the same changes of the mirror, which its own listeners (tree views) hear of.
// Derived adapters say how a handler is made (createTreeNodeHandler); the handlers say
// which children are shown and in which order.
//
// The adapter owns the handler tree; it observes at most one model, which must outlive
// the observation (clearModel or destruction ends it). One thread; misuse is reported
// through VAssertDoAssertion.
class TreeAdapter : public TreeModelListener, public TreeModel {
public:
    TreeAdapter() : TreeModelListener(true) {}
    ~TreeAdapter() override;

    // Leaves the model observed so far, then observes this one and mirrors its tree (a
    // model without a root is reported and leaves the mirror empty).
    void setModel(TreeModel& model);
    void clearModel();
    const TreeModel* getModel() const { return m_pModel; }

    // The handler of a node of the observed tree, or null when it has none.
    TreeNodeHandler* locateHandlerFor(const TreeNode& source) const;

    // Mirrors the tree below sourceRoot, replacing (and destroying) the mirror so far.
    void setRoot(TreeNode& sourceRoot) override;
    // Destroys the mirror.
    void clearRoot() override;

    void treeNodeChanged(TreeNode& node, const void* data, unsigned hint) override;
    void treeStructureChanged(TreeNode& node) override;
    void treeNodesInserted(TreeNode& parent, const int* indices, int count) override;
    void treeNodesRemoved(TreeNode& parent, const int* indices, const std::vector<TreeNode*>& removed) override;

protected:
    virtual TreeNodeHandler::OwnedHandler createTreeNodeHandler(const TreeNode& source) = 0;
    // A handler for source with its subtree built; null when none was made or building
    // failed.
    TreeNodeHandler::OwnedHandler createTree(const TreeNode& source);

private:
    TreeNodeHandler* getRootHandler() const { return m_pRootHandler.get(); }
    // locateHandlerFor, first along the source's path down the mirror, where handlers
    // usually stand, so that a change costs a walk of one path rather than of the tree;
    // the full walk when the path leads nowhere.
    TreeNodeHandler* findHandler(const TreeNode& source) const;
    // The child of parent standing for source, or null.
    static TreeNodeHandler* childHandlerFor(const TreeNode& parent, const TreeNode& source);

    TreeModel* m_pModel = nullptr;
    // The mirror's root, owned here because a model does not own its root.
    TreeNodeHandler::OwnedHandler m_pRootHandler;
};
