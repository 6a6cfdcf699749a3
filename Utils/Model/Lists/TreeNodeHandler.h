#pragma once

#include "Utils/Model/Lists/TreeNode.h"

#include <memory>

class TreeNodeSortPred;

// A node of a tree adapter's mirror: it stands for one node of the observed tree (its
// source, not owned) and decides which of the source's children get handlers, how each
// is made and in which order they stand. Its children are kept sorted by the predicate
// the handler names (see SortedHandlerInserter).
//
// How a handler describes itself to views is left to derived handlers: getDescriptor
// stays open here, and a derived handler that is also a descriptor answers with itself.
class TreeNodeHandler : public TreeNode {
public:
    using OwnedHandler = std::unique_ptr<TreeNodeHandler>;

    explicit TreeNodeHandler(const TreeNode& source) : m_pSource(&source) {}

    // A handler belongs to the adapter that made it and is never copied.
    Owned cloneNode() const override { return nullptr; }
    const TreeInserter& getInserter() const override;

    // Whether a handler is made for that child of the source; all are by default.
    virtual bool allows(const TreeNode& /*sourceChild*/) const { return true; }
    virtual bool getAllowsChildren() const { return true; }
    // Refreshes what the handler keeps of its source, after the source changed.
    virtual void update() {}
    // A handler for a child of the source, or null to leave the child out. A derived
    // handler that wants its children's subtrees built at once builds them here.
    virtual OwnedHandler createChildHandler(const TreeNode& sourceChild) = 0;
    // The order of this handler's children.
    virtual const TreeNodeSortPred& getChildSortPredicate() const = 0;

    const TreeNode* getNode() const { return m_pSource; }
    bool isBuilt() const { return m_built; }

    // Makes the child handlers of the allowed source children, once; false when the
    // inserter refused them (the handler counts as built all the same).
    bool buildSubTree();
    // The handler of source in this handler's subtree (this one included), or null.
    TreeNodeHandler* locateHandlerFor(const TreeNode& source) const;

private:
    const TreeNode* m_pSource;
    bool m_built = false;
};
