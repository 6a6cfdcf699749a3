#include "Utils/Model/Lists/SortedTreeInserter.h"

#include "Utils/Model/Base/VAssert.h"

#include <algorithm>
#include <utility>

namespace {

// Orders nothing: the stand-in when an inserter was made without a predicate.
class NoOrder final : public TreeNodeSortPred {
public:
    bool operator()(const TreeNode& /*a*/, const TreeNode& /*b*/) const override { return false; }
};

}  // namespace

const TreeNodeSortPred& SortedTreeInserter::getSortPredicate(const TreeNode& /*parent*/) const {
    if (m_pPred == nullptr) {
        VAssertDoAssertion(u"SortedTreeInserter::getSortPredicate", __LINE__, "m_pPred != NULL");
        static const NoOrder noOrder;
        return noOrder;
    }
    return *m_pPred;
}

bool SortedTreeInserter::before(const TreeNode& parent, const TreeNode* a, const TreeNode* b) const {
    if (a == nullptr || b == nullptr) {
        return b != nullptr;
    }
    return getSortPredicate(parent)(*a, *b);
}

int SortedTreeInserter::indexOf(const TreeNode& parent, const TreeNode& child) const {
    const TreeNode::OwnedSequence& children = getChildren(parent);
    auto it = std::partition_point(children.begin(), children.end(), [&](const TreeNode::Owned& entry) {
        return before(parent, entry.get(), &child);
    });
    it = std::find_if(it, children.end(), [&child](const TreeNode::Owned& entry) { return entry.get() == &child; });
    return it == children.end() ? -1 : static_cast<int>(it - children.begin());
}

bool SortedTreeInserter::insertChildren(TreeNode& parent, TreeNode::OwnedSequence children, int /*index*/) const {
    if (children.empty()) {
        return true;
    }
    // A node already linked to this parent refuses the whole call, as the list inserter
    // does, so that no child can stand twice and the reported positions stay valid.
    if (!areInsertable(parent, children, u"SortedTreeInserter::insertChildren",
                       "(*childIt)->getParent() != &parent")) {
        return false;
    }
    std::sort(children.begin(), children.end(), [&](const TreeNode::Owned& a, const TreeNode::Owned& b) {
        return before(parent, a.get(), b.get());
    });
    TreeNode::OwnedSequence& sequence = getChildren(parent);
    std::vector<int> positions;
    positions.reserve(children.size());
    std::vector<TreeNode*> added;
    added.reserve(children.size());
    std::size_t searchStart = 0;
    for (TreeNode::Owned& child : children) {
        const auto place = std::partition_point(
            sequence.begin() + static_cast<std::ptrdiff_t>(searchStart), sequence.end(),
            [&](const TreeNode::Owned& entry) { return !before(parent, child.get(), entry.get()); });
        const auto inserted = sequence.insert(place, std::move(child));
        added.push_back(inserted->get());
        searchStart = static_cast<std::size_t>(inserted - sequence.begin()) + 1;
        positions.push_back(static_cast<int>(searchStart - 1));
    }
    for (TreeNode* pChild : added) {
        [[maybe_unused]] const TreeNode::Owned none = pChild->clearParent();
        setFullLink(parent, *pChild);
    }
    notifyNodesInserted(parent, positions.data(), static_cast<int>(positions.size()));
    return true;
}

bool SortedTreeInserter::isOrderedAround(const TreeNode& parent, int index) const {
    const TreeNode::OwnedSequence& children = getChildren(parent);
    if (index < 0 || index >= static_cast<int>(children.size())) {
        return false;
    }
    const auto position = static_cast<std::size_t>(index);
    const TreeNode* const pChild = children[position].get();
    if (pChild == nullptr) {
        VAssertDoAssertion(u"SortedTreeInserter::isOrderedAround", __LINE__, "false");
        return false;
    }
    if (position > 0) {
        const TreeNode* const pBefore = children[position - 1].get();
        if (pBefore == nullptr || before(parent, pChild, pBefore)) {
            return false;
        }
    }
    if (position + 1 < children.size()) {
        const TreeNode* const pAfter = children[position + 1].get();
        if (pAfter == nullptr || before(parent, pAfter, pChild)) {
            return false;
        }
    }
    return true;
}

bool SortedTreeInserter::isStillSorted(const TreeNode& parent) const {
    const TreeNode::OwnedSequence& children = getChildren(parent);
    for (std::size_t i = 1; i < children.size(); ++i) {
        if (children[i - 1] == nullptr || children[i] == nullptr) {
            VAssertDoAssertion(u"SortedTreeInserter::isStillSorted", __LINE__, "false");
            return false;
        }
        if (before(parent, children[i].get(), children[i - 1].get())) {
            return false;
        }
    }
    return true;
}

bool SortedTreeInserter::updateChildPosition(TreeNode& parent, const TreeNode& child) const {
    TreeNode::OwnedSequence& sequence = getChildren(parent);
    int index = indexOf(parent, child);
    if (index < 0) {  // the key changed, so the binary search may miss it
        const auto it = std::find_if(sequence.begin(), sequence.end(),
                                     [&child](const TreeNode::Owned& entry) { return entry.get() == &child; });
        if (it == sequence.end()) {
            VAssertDoAssertion(u"SortedTreeInserter::updateChildPosition", __LINE__, "false");
            return false;
        }
        index = static_cast<int>(it - sequence.begin());
    }
    if (isOrderedAround(parent, index)) {
        return false;
    }
    TreeNode::Owned moving = std::move(sequence[static_cast<std::size_t>(index)]);
    sequence.erase(sequence.begin() + index);
    if (isStillSorted(parent)) {
        const auto place = std::partition_point(sequence.begin(), sequence.end(), [&](const TreeNode::Owned& entry) {
            return !before(parent, moving.get(), entry.get());
        });
        sequence.insert(place, std::move(moving));
    } else {
        VAssertDoAssertion(u"SortedTreeInserter::updateChildPosition", __LINE__, "false");
        sequence.push_back(std::move(moving));
        std::sort(sequence.begin(), sequence.end(), [&](const TreeNode::Owned& a, const TreeNode::Owned& b) {
            return before(parent, a.get(), b.get());
        });
    }
    if (!isStillSorted(parent)) {
        VAssertDoAssertion(u"SortedTreeInserter::updateChildPosition", __LINE__, "isStillSorted(parent)");
    }
    parent.notifyNodeCompletelyChanged();
    return true;
}
