#include "Utils/Model/Lists/TreeNode.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Lists/TreeInserter.h"
#include "Utils/Model/Lists/TreeModel.h"

#include <algorithm>
#include <numeric>
#include <utility>

TreeNode::~TreeNode() {
    if (m_pTreeModel != nullptr) {
        // The model must not keep a root that is gone.
        m_pTreeModel->forgetRoot(*this);
    }
    // Only a partial link can remain: a full child is destroyed by its parent, which
    // unlinks it first.
    m_pParent = nullptr;
    m_fullLink = false;
    removeAndDeleteAllChildren();
}

TreeNode::Owned TreeNode::cloneElementAndChildren() const {
    Owned copy = cloneNode();
    if (copy == nullptr) {
        VAssertDoAssertion(u"TreeNode::cloneElementAndChildren", __LINE__, "pGroup != NULL");
        return nullptr;
    }
    cloneChildren(*copy);
    return copy;
}

void TreeNode::cloneChildren(TreeNode& target) const {
    OwnedSequence copies;
    copies.reserve(m_pChildren.size());
    for (const Owned& child : m_pChildren) {
        if (child == nullptr) {
            VAssertDoAssertion(u"TreeNode::cloneChildren", __LINE__, "pChildDevices != NULL");
            continue;
        }
        Owned copy = child->cloneNode();
        if (copy == nullptr) {
            VAssertDoAssertion(u"TreeNode::cloneChildren", __LINE__, "pElem != NULL");
            continue;
        }
        copies.push_back(std::move(copy));
    }
    if (!copies.empty()) {
        target.getInserter().insertChildren(target, std::move(copies), target.getChildCount());
    }
}

std::vector<TreeNode*> TreeNode::getChildren() const {
    std::vector<TreeNode*> children;
    children.reserve(m_pChildren.size());
    for (const Owned& child : m_pChildren) {
        children.push_back(child.get());
    }
    return children;
}

int TreeNode::getChildCount() const { return static_cast<int>(m_pChildren.size()); }

TreeNode* TreeNode::getChildAt(int index) const {
    if (index < 0 || index >= getChildCount()) {
        return nullptr;
    }
    return m_pChildren[static_cast<std::size_t>(index)].get();
}

void TreeNode::unlink() {
    m_pParent = nullptr;
    m_fullLink = false;
}

void TreeNode::removeAndDeleteAllChildren() {
    if (m_pChildren.empty()) {
        return;
    }
    OwnedSequence doomed = std::move(m_pChildren);
    m_pChildren.clear();
    if (getTreeModel() != nullptr) {
        notifyNodeCompletelyChanged();
    }
    // Without recursion, so that a very deep tree (from a hostile file, say) cannot
    // exhaust the stack; each node is unlinked before it goes, so a dying subtree
    // reports nothing of itself.
    for (Owned& child : doomed) {
        child->unlink();
    }
    while (!doomed.empty()) {
        Owned node = std::move(doomed.back());
        doomed.pop_back();
        for (Owned& grandchild : node->m_pChildren) {
            grandchild->unlink();
            doomed.push_back(std::move(grandchild));
        }
        node->m_pChildren.clear();
    }
}

TreeNode::Owned TreeNode::takeChildAt(int index) {
    Owned child = std::move(m_pChildren[static_cast<std::size_t>(index)]);
    m_pChildren.erase(m_pChildren.begin() + index);
    child->unlink();
    return child;
}

TreeNode::Owned TreeNode::removeChildAt(int index) {
    if (index < 0) {
        VAssertDoAssertion(u"TreeNode::removeChildAt", __LINE__, "index >= 0");
        return nullptr;
    }
    if (index >= getChildCount()) {
        VAssertDoAssertion(u"TreeNode::removeChildAt", __LINE__, "m_pChildren != 0 && index < m_pChildren->size()");
        return nullptr;
    }
    Owned child = takeChildAt(index);
    std::vector<TreeNode*> removed{child.get()};
    notifyNodesRemoved(&index, removed);
    return child;
}

TreeNode::Owned TreeNode::removeChild(TreeNode& child) {
    const int index = indexOf(child);
    return index < 0 ? nullptr : removeChildAt(index);
}

TreeNode::OwnedSequence TreeNode::takeChildrenAt(const std::vector<int>& positions) {
    OwnedSequence taken;
    taken.reserve(positions.size());
    for (const int position : positions) {
        Owned& entry = m_pChildren[static_cast<std::size_t>(position)];
        entry->unlink();
        taken.push_back(std::move(entry));
    }
    // The others keep their order; the emptied entries go at once.
    std::erase(m_pChildren, nullptr);
    return taken;
}

TreeNode::OwnedSequence TreeNode::removeChildren(int first, int last) {
    if (!getAllowsChildren()) {
        VAssertDoAssertion(u"TreeNode::removeChildren", __LINE__, "getAllowsChildren()");
    }
    if (first < 0 || first > last || last >= getChildCount()) {
        // Out of range would reach past the children: nothing is removed.
        VAssertDoAssertion(u"TreeNode::removeChildren", __LINE__, "0 <= first && first <= last && last < getChildCount()");
        return {};
    }
    std::vector<int> positions(static_cast<std::size_t>(last - first + 1));
    std::iota(positions.begin(), positions.end(), first);
    OwnedSequence taken = takeChildrenAt(positions);
    std::vector<TreeNode*> removed;
    for (const Owned& node : taken) {
        removed.push_back(node.get());
    }
    notifyNodesRemoved(positions.data(), removed);
    return taken;
}

TreeNode::OwnedSequence TreeNode::removeChildren(const std::vector<TreeNode*>& nodes) {
    if (!getAllowsChildren()) {
        VAssertDoAssertion(u"TreeNode::removeChildren", __LINE__, "getAllowsChildren()");
    }
    std::vector<int> positions;
    std::vector<TreeNode*> removed;
    for (TreeNode* const pNode : nodes) {
        const int position = pNode == nullptr ? -1 : indexOf(*pNode);
        if (position == -1 || std::find(positions.begin(), positions.end(), position) != positions.end()) {
            // Listeners are told valid positions only: a stranger (or a repeat) is left out.
            VAssertDoAssertion(u"TreeNode::removeChildren", __LINE__, "indexList[i] != -1");
            continue;
        }
        positions.push_back(position);
        removed.push_back(pNode);
    }
    if (positions.empty()) {
        return {};
    }
    OwnedSequence taken = takeChildrenAt(positions);
    notifyNodesRemoved(positions.data(), removed);
    return taken;
}

TreeNode::OwnedSequence TreeNode::removeChildren(TreeNode* const* nodes, int count) {
    if (nodes == nullptr || count <= 0) {
        return removeChildren(std::vector<TreeNode*>{});
    }
    return removeChildren(std::vector<TreeNode*>(nodes, nodes + count));
}

const TreeInserter& TreeNode::getInserter() const { return NullTreeInserter::shared(); }

int TreeNode::indexOf(const TreeNode& child) const { return getInserter().indexOf(*this, child); }

TreeNode::Owned TreeNode::clearParent() {
    if (m_pParent == nullptr) {
        return nullptr;
    }
    TreeNode* const pFormer = m_pParent;
    const int index = m_fullLink ? pFormer->indexOf(*this) : -1;
    if (index < 0) {
        unlink();
        return nullptr;
    }
    // Through the former parent's virtual removal, which unlinks and reports it.
    return pFormer->removeChildAt(index);
}

TreeNode::Owned TreeNode::setParent(TreeNode& parent) {
    if (&parent == m_pParent) {
        return nullptr;
    }
    Owned released = clearParent();
    m_pParent = &parent;
    return released;
}

TreeNode& TreeNode::getRoot() const {
    const TreeNode* pNode = this;
    while (pNode->getParent() != nullptr) {
        pNode = pNode->getParent();
    }
    return const_cast<TreeNode&>(*pNode);  // the tree is not this node's to make const
}

DepthFirstTreeIterator TreeNode::getDepthFirstIterator() const {
    return DepthFirstTreeIterator(const_cast<TreeNode*>(this));  // a walk hands out nodes as the tree holds them
}

bool TreeNode::getAllowsChildren() const { return getInserter().getAllowsChildren(*this); }

bool TreeNode::insertChildAt(Owned child, int index) {
    if (child == nullptr) {
        VAssertDoAssertion(u"TreeNode::insertChildAt", __LINE__, "pChild != NULL");
        return false;
    }
    OwnedSequence children;
    children.push_back(std::move(child));
    return getInserter().insertChildren(*this, std::move(children), index);
}

bool TreeNode::addChild(Owned child) { return insertChildAt(std::move(child), getChildCount()); }

bool TreeNode::insertChildren(OwnedSequence children, int index) {
    return getInserter().insertChildren(*this, std::move(children), index);
}

bool TreeNode::addChildren(OwnedSequence children) { return insertChildren(std::move(children), getChildCount()); }

bool TreeNode::updateChildPosition(const TreeNode& child) { return getInserter().updateChildPosition(*this, child); }

std::vector<TreeNode*> TreeNode::findChildren(const AcceptNodePred& pred) const {
    std::vector<TreeNode*> found;
    for (const Owned& child : m_pChildren) {
        if (child != nullptr && pred.isAccepted(*child)) {
            found.push_back(child.get());
        }
    }
    return found;
}

int TreeNode::getLevel() const {
    int level = 0;
    for (const TreeNode* pNode = getParent(); pNode != nullptr; pNode = pNode->getParent()) {
        ++level;
    }
    return level;
}

std::vector<const TreeNode*> TreeNode::getPath() const {
    std::vector<const TreeNode*> path;
    for (const TreeNode* pNode = this; pNode != nullptr; pNode = pNode->getParent()) {
        path.push_back(pNode);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

bool TreeNode::isDescendantOrEqualTo(const TreeNode& node) const {
    for (const TreeNode* pNode = this; pNode != nullptr; pNode = pNode->getParent()) {
        if (pNode == &node) {
            return true;
        }
    }
    return false;
}

bool TreeNode::hasFullyLinkedAncestors() const {
    for (const TreeNode* pNode = this; pNode->getParent() != nullptr; pNode = pNode->getParent()) {
        if (!pNode->m_fullLink) {
            return false;
        }
    }
    return true;
}

TreeModel* TreeNode::getTreeModel() const {
    if (!TreeModel::anyModelHasRoot()) {
        return nullptr;
    }
    const TreeNode* pNode = this;
    while (pNode->m_pParent != nullptr) {
        if (!pNode->m_fullLink) {
            return nullptr;
        }
        pNode = pNode->m_pParent;
    }
    return pNode->m_pTreeModel;
}

void TreeNode::setTreeModel(TreeModel* pModel) {
    if (m_pParent != nullptr) {
        VAssertDoAssertion(u"TreeNode::setTreeModel", __LINE__, "isRoot()");
        VAssertDoAssertion(u"TreeNode::setTreeModel", __LINE__, "m_pParent == 0");
    }
    m_pTreeModel = pModel;
}

void TreeNode::notifyNodeChanged(const void* data, unsigned hint) {
    if (TreeModel* const pModel = getTreeModel()) {
        pModel->notifyNodeChanged(*this, data, hint);
    }
}

void TreeNode::notifyNodeCompletelyChanged() {
    if (TreeModel* const pModel = getTreeModel()) {
        pModel->notifyNodeCompletelyChanged(*this);
    }
}

void TreeNode::notifyNodeReplaced(TreeNode& oldNode, TreeNode& newNode) {
    if (TreeModel* const pModel = getTreeModel()) {
        pModel->notifyNodeReplaced(*this, oldNode, newNode);
    }
}

void TreeNode::notifyNodesInserted(const int* indices, int count) {
    if (TreeModel* const pModel = getTreeModel()) {
        pModel->notifyNodesWereInserted(*this, indices, count);
    }
}

void TreeNode::notifyNodesRemoved(const int* indices, const std::vector<TreeNode*>& removed) {
    if (TreeModel* const pModel = getTreeModel()) {
        pModel->notifyNodesWereRemoved(*this, indices, removed);
    }
}
