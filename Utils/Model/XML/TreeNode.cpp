#include "Utils/Model/XML/TreeNode.h"

#include "Utils/Model/Base/VAssert.h"

#include <utility>

namespace {

class ListTreeInserter final : public TreeInserter {
public:
    bool allowsChildren(const TreeNode& /*parent*/) const override { return true; }
    std::size_t insertionIndex(const TreeNode& /*parent*/, const TreeNode& /*child*/, int requestedIndex,
                               std::size_t childCount) const override {
        if (requestedIndex < 0 || static_cast<std::size_t>(requestedIndex) > childCount) {
            return childCount;
        }
        return static_cast<std::size_t>(requestedIndex);
    }
};

const ListTreeInserter theListTreeInserter;

}  // namespace

const TreeInserter& TreeNode::listTreeInserter = theListTreeInserter;

TreeNode::~TreeNode() {
    // Tear the subtree down without recursion, so that a very deep tree (from a
    // hostile file, say) cannot exhaust the stack.
    std::vector<std::unique_ptr<TreeNode>> pending = std::move(m_children);
    while (!pending.empty()) {
        std::unique_ptr<TreeNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->m_children) {
            pending.push_back(std::move(child));
        }
        node->m_children.clear();
    }
}

bool TreeNode::addChild(std::unique_ptr<TreeNode> child) { return insertChildAt(std::move(child), -1); }

bool TreeNode::insertChildAt(std::unique_ptr<TreeNode> child, int index) {
    if (!child) {
        VAssertDoAssertion(u"TreeNode::insertChildAt", __LINE__, "pChild != NULL");
        return false;
    }
    const TreeInserter& inserter = getInserter();
    if (!inserter.allowsChildren(*this)) {
        return false;
    }
    const std::size_t position = inserter.insertionIndex(*this, *child, index, m_children.size());
    child->m_pParent = this;
    if (m_children.empty()) {
        m_children.reserve(4);  // most elements have a few children: one allocation, not three
    }
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(position), std::move(child));
    return true;
}

std::unique_ptr<TreeNode> TreeNode::removeChildAt(int index) {
    if (index < 0) {
        VAssertDoAssertion(u"TreeNode::removeChildAt", __LINE__, "index >= 0");
        return nullptr;
    }
    if (static_cast<std::size_t>(index) >= m_children.size()) {
        VAssertDoAssertion(u"TreeNode::removeChildAt", __LINE__,
                           "m_pChildren != 0 && index < m_pChildren->size()");
        return nullptr;
    }
    std::unique_ptr<TreeNode> child = std::move(m_children[static_cast<std::size_t>(index)]);
    m_children.erase(m_children.begin() + index);
    child->m_pParent = nullptr;
    return child;
}

TreeNode* TreeNode::getChildAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_children.size()) {
        return nullptr;
    }
    return m_children[static_cast<std::size_t>(index)].get();
}

std::vector<TreeNode*> TreeNode::getChildren() const {
    std::vector<TreeNode*> children;
    children.reserve(m_children.size());
    for (const auto& child : m_children) {
        children.push_back(child.get());
    }
    return children;
}

const TreeInserter& TreeNode::getInserter() const { return listTreeInserter; }
