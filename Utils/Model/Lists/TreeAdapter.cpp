#include "Utils/Model/Lists/TreeAdapter.h"

#include "Utils/Model/Base/VAssert.h"

#include <algorithm>
#include <utility>

TreeAdapter::~TreeAdapter() {
    clearModel();
    // The base destructor can no longer reach this class's clearRoot.
    clearRoot();
}

void TreeAdapter::setModel(TreeModel& model) {
    clearModel();
    model.addTreeModelListener(*this);
    m_pModel = &model;
    TreeNode* const pSourceRoot = model.getRoot();
    if (pSourceRoot == nullptr) {
        VAssertDoAssertion(u"TreeAdapter::setModel", __LINE__, "model.getRoot() != NULL");
        return;
    }
    setRoot(*pSourceRoot);
}

void TreeAdapter::clearModel() {
    if (m_pModel == nullptr) {
        return;
    }
    m_pModel->removeTreeModelListener(*this);
    m_pModel = nullptr;
    clearRoot();
}

TreeNodeHandler* TreeAdapter::locateHandlerFor(const TreeNode& source) const {
    const TreeNodeHandler* const pRoot = getRootHandler();
    return pRoot == nullptr ? nullptr : pRoot->locateHandlerFor(source);
}

TreeNodeHandler* TreeAdapter::childHandlerFor(const TreeNode& parent, const TreeNode& source) {
    const int count = parent.getChildCount();
    for (int i = 0; i < count; ++i) {
        auto* const pChild = dynamic_cast<TreeNodeHandler*>(parent.getChildAt(i));
        if (pChild != nullptr && pChild->getNode() == &source) {
            return pChild;
        }
    }
    return nullptr;
}

TreeNodeHandler* TreeAdapter::findHandler(const TreeNode& source) const {
    TreeNodeHandler* pHandler = getRootHandler();
    if (pHandler == nullptr) {
        return nullptr;
    }
    const std::vector<const TreeNode*> path = source.getPath();
    if (path.front() == pHandler->getNode()) {
        for (std::size_t level = 1; level < path.size() && pHandler != nullptr; ++level) {
            pHandler = childHandlerFor(*pHandler, *path[level]);
        }
        if (pHandler != nullptr) {
            return pHandler;
        }
    }
    return locateHandlerFor(source);
}

TreeNodeHandler::OwnedHandler TreeAdapter::createTree(const TreeNode& source) {
    TreeNodeHandler::OwnedHandler handler = createTreeNodeHandler(source);
    if (handler != nullptr && !handler->buildSubTree()) {
        handler.reset();
    }
    return handler;
}

void TreeAdapter::setRoot(TreeNode& sourceRoot) {
    if (getRoot() == &sourceRoot) {
        // A mirror of the mirror would outlive the nodes it points at.
        VAssertDoAssertion(u"TreeAdapter::setRoot", __LINE__, "pCurrentRoot != &root");
        return;
    }
    if (sourceRoot.getParent() != nullptr) {
        VAssertDoAssertion(u"TreeAdapter::setRoot", __LINE__, "root.getParent() == NULL");
    }
    TreeNodeHandler::OwnedHandler handler = createTree(sourceRoot);
    if (handler == nullptr) {
        clearRoot();
        return;
    }
    // The model's setRoot destroys the old mirror through clearRoot before it reports
    // the new root, so the handler is kept here only once it is the root.
    TreeNodeHandler& newRoot = *handler;
    TreeModel::setRoot(newRoot);
    if (getRoot() == &newRoot) {
        m_pRootHandler = std::move(handler);
    }
}

void TreeAdapter::clearRoot() {
    const TreeNodeHandler::OwnedHandler oldRoot = std::move(m_pRootHandler);
    TreeModel::clearRoot();
}

void TreeAdapter::treeNodeChanged(TreeNode& node, const void* data, unsigned hint) {
    TreeNodeHandler* const pHandler = findHandler(node);
    if (pHandler == nullptr) {
        return;
    }
    pHandler->update();
    TreeNode* const pParent = pHandler->getParent();
    // A handler that moved to its new sorted place has been reported with its parent.
    if (dynamic_cast<TreeNodeHandler*>(pParent) != nullptr && pParent->updateChildPosition(*pHandler)) {
        return;
    }
    notifyNodeChanged(*pHandler, data, hint);
}

void TreeAdapter::treeNodesInserted(TreeNode& parent, const int* indices, int count) {
    TreeNodeHandler* const pParentHandler = findHandler(parent);
    // A handler not yet built reads all its source children when it is.
    if (pParentHandler == nullptr || !pParentHandler->isBuilt() || indices == nullptr) {
        return;
    }
    TreeNode::OwnedSequence handlers;
    for (int i = 0; i < count; ++i) {
        const TreeNode* const pChild = parent.getChildAt(indices[i]);
        if (pChild == nullptr || !pParentHandler->allows(*pChild)) {
            continue;
        }
        if (TreeNodeHandler::OwnedHandler handler = createTree(*pChild)) {
            handlers.push_back(std::move(handler));
        }
    }
    if (!handlers.empty()) {
        pParentHandler->insertChildren(std::move(handlers), pParentHandler->getChildCount());
    }
}

void TreeAdapter::treeNodesRemoved(TreeNode& parent, const int* /*indices*/, const std::vector<TreeNode*>& removed) {
    if (removed.empty()) {
        return;
    }
    TreeNodeHandler* const pParentHandler = findHandler(parent);
    if (pParentHandler == nullptr) {
        return;
    }
    std::vector<TreeNode*> handlers;
    for (const TreeNode* const pSource : removed) {
        if (pSource == nullptr) {
            continue;
        }
        TreeNodeHandler* pHandler = childHandlerFor(*pParentHandler, *pSource);
        if (pHandler == nullptr) {
            pHandler = pParentHandler->locateHandlerFor(*pSource);
        }
        if (pHandler != nullptr) {
            handlers.push_back(pHandler);
        }
    }
    if (!handlers.empty()) {
        // In the order they stand, so that views hear of ascending positions.
        const std::vector<TreeNode*> siblings = pParentHandler->getChildren();
        const auto position = [&siblings](const TreeNode* pNode) {
            return std::find(siblings.begin(), siblings.end(), pNode) - siblings.begin();
        };
        std::sort(handlers.begin(), handlers.end(),
                  [&position](const TreeNode* a, const TreeNode* b) { return position(a) < position(b); });
        // Handed back by the parent and destroyed here, with their subtrees.
        [[maybe_unused]] const TreeNode::OwnedSequence gone = pParentHandler->removeChildren(handlers);
    }
}

void TreeAdapter::treeStructureChanged(TreeNode& node) {
    TreeNodeHandler* const pHandler = findHandler(node);
    // The observed model reports its new root this way too: the mirror follows it rather
    // than keep handlers of a tree the model no longer shows.
    if (pHandler == getRootHandler() || (m_pModel != nullptr && m_pModel->getRoot() == &node)) {
        setRoot(node);
        return;
    }
    if (pHandler == nullptr) {
        return;
    }
    TreeNode* const pParentHandler = dynamic_cast<TreeNodeHandler*>(pHandler->getParent());
    if (pParentHandler == nullptr) {
        VAssertDoAssertion(u"TreeAdapter::treeStructureChanged", __LINE__, "pParentHandler != NULL");
        return;
    }
    {
        // By pointer, not by the sort order, which a changed source may have left behind.
        const std::vector<TreeNode*> siblings = pParentHandler->getChildren();
        const auto position = std::find(siblings.begin(), siblings.end(), pHandler) - siblings.begin();
        [[maybe_unused]] const TreeNode::Owned gone = pParentHandler->removeChildAt(static_cast<int>(position));
    }
    if (TreeNodeHandler::OwnedHandler rebuilt = createTree(node)) {
        pParentHandler->insertChildAt(std::move(rebuilt), pParentHandler->getChildCount());
    }
}
