#include "Utils/Model/Lists/TreeInserter.h"

#include "Utils/Model/Base/VAssert.h"

#include <algorithm>
#include <numeric>
#include <utility>

bool TreeInserter::areInsertable(const TreeNode& parent, const TreeNode::OwnedSequence& children,
                                 const char16_t* function, const char* linkedExpression) {
    for (const TreeNode::Owned& child : children) {
        if (child == nullptr) {
            VAssertDoAssertion(function, __LINE__, "pChild != NULL");
            return false;
        }
        if (child->getParent() == &parent) {
            // Only a partial link can lead here (a full child is owned by its parent).
            VAssertDoAssertion(function, __LINE__, linkedExpression);
            return false;
        }
    }
    return true;
}

const NullTreeInserter& NullTreeInserter::shared() {
    static const NullTreeInserter instance;
    return instance;
}

bool NullTreeInserter::insertChildren(TreeNode& /*parent*/, TreeNode::OwnedSequence /*children*/,
                                      int /*index*/) const {
    VAssertDoAssertion(u"NullTreeInserter::insertChildren", __LINE__, "false");
    return false;
}

const ListTreeInserter& ListTreeInserter::shared() {
    static const ListTreeInserter instance;
    return instance;
}

int ListTreeInserter::indexOf(const TreeNode& parent, const TreeNode& child) const {
    const TreeNode::OwnedSequence& children = getChildren(parent);
    const auto it = std::find_if(children.begin(), children.end(),
                                 [&child](const TreeNode::Owned& entry) { return entry.get() == &child; });
    return it == children.end() ? -1 : static_cast<int>(it - children.begin());
}

bool ListTreeInserter::insertChildren(TreeNode& parent, TreeNode::OwnedSequence children, int index) const {
    if (children.empty()) {
        return false;
    }
    TreeNode::OwnedSequence& sequence = getChildren(parent);
    const int count = static_cast<int>(sequence.size());
    if (index > count) {
        VAssertDoAssertion(u"ListTreeInserter::insertChildren", __LINE__, "false");
        index = count;
    } else if (index < 0) {
        VAssertDoAssertion(u"ListTreeInserter::insertChildren", __LINE__, "false");
        index = 0;
    }
    if (!getAllowsChildren(parent)) {
        VAssertDoAssertion(u"ListTreeInserter::insertChildren", __LINE__, "getAllowsChildren(parent)");
        return false;
    }
    if (!areInsertable(parent, children, u"ListTreeInserter::insertChildren", "false")) {
        return false;
    }
    std::vector<TreeNode*> added;
    added.reserve(children.size());
    for (const TreeNode::Owned& child : children) {
        added.push_back(child.get());
    }
    if (sequence.empty()) {
        sequence.reserve(std::max<std::size_t>(4, children.size()));  // most nodes have a few children
    }
    sequence.insert(sequence.begin() + index, std::make_move_iterator(children.begin()),
                    std::make_move_iterator(children.end()));
    for (TreeNode* pChild : added) {
        // A partial link elsewhere gives way to the full one here.
        [[maybe_unused]] const TreeNode::Owned none = pChild->clearParent();
        setFullLink(parent, *pChild);
    }
    std::vector<int> positions(added.size());
    std::iota(positions.begin(), positions.end(), index);
    notifyNodesInserted(parent, positions.data(), static_cast<int>(positions.size()));
    return true;
}
