#include "Utils/Model/Lists/SortedHandlerInserter.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Lists/TreeNodeHandler.h"

namespace {

// Keeps the order of arrival: the stand-in for a parent that is not a handler.
class ArrivalOrder final : public TreeNodeSortPred {
public:
    bool operator()(const TreeNode& /*a*/, const TreeNode& /*b*/) const override { return false; }
};

}  // namespace

const SortedHandlerInserter& SortedHandlerInserter::shared() {
    static const SortedHandlerInserter instance;
    return instance;
}

bool SortedHandlerInserter::getAllowsChildren(const TreeNode& parent) const {
    const auto* const pHandler = dynamic_cast<const TreeNodeHandler*>(&parent);
    return pHandler == nullptr || pHandler->getAllowsChildren();
}

const TreeNodeSortPred& SortedHandlerInserter::getSortPredicate(const TreeNode& parent) const {
    const auto* const pHandler = dynamic_cast<const TreeNodeHandler*>(&parent);
    if (pHandler == nullptr) {
        VAssertDoAssertion(u"SortedHandlerInserter::getSortPredicate", __LINE__, "pHandler != NULL");
        static const ArrivalOrder arrivalOrder;
        return arrivalOrder;
    }
    return pHandler->getChildSortPredicate();
}
