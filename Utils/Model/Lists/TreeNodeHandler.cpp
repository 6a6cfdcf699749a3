#include "Utils/Model/Lists/TreeNodeHandler.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Lists/SortedHandlerInserter.h"

#include <utility>

const TreeInserter& TreeNodeHandler::getInserter() const { return SortedHandlerInserter::shared(); }

bool TreeNodeHandler::buildSubTree() {
    if (m_built) {
        return true;
    }
    m_built = true;
    OwnedSequence handlers;
    for (TreeNode* const pSourceChild : m_pSource->getChildren()) {
        if (pSourceChild == nullptr || !allows(*pSourceChild)) {
            continue;
        }
        if (OwnedHandler handler = createChildHandler(*pSourceChild)) {
            handlers.push_back(std::move(handler));
        }
    }
    if (handlers.empty()) {
        return true;
    }
    return getInserter().insertChildren(*this, std::move(handlers), getChildCount());
}

TreeNodeHandler* TreeNodeHandler::locateHandlerFor(const TreeNode& source) const {
    DepthFirstTreeIterator walk = getDepthFirstIterator();
    while (walk.hasMore()) {
        auto* const pTrial = dynamic_cast<TreeNodeHandler*>(walk.getNext());
        if (pTrial == nullptr) {
            VAssertDoAssertion(u"TreeNodeHandler::locateHandlerFor", __LINE__, "pTrial!= NULL");
            continue;
        }
        if (pTrial->getNode() == &source) {
            return pTrial;
        }
    }
    return nullptr;
}
