#include "Utils/Model/Lists/DepthFirstTreeIterator.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Lists/TreeNode.h"

void DepthFirstTreeIterator::incrementPointer() {
    if (m_pCurrent == nullptr) {
        return;
    }
    m_hasDescended = false;
    if (m_pCurrent->getChildCount() > 0 && continueDescent(*m_pCurrent)) {
        m_positions.push_back(0);
        m_pParent = m_pCurrent;
        m_pCurrent = m_pCurrent->getChildAt(0);
        onPushStack();
        m_hasDescended = true;
        return;
    }
    while (m_pParent != nullptr && topOfStackValue() + 1 == m_pParent->getChildCount()) {
        popStack();
    }
    if (m_pParent == nullptr) {
        m_pCurrent = nullptr;  // back at the start node: the walk is over
        return;
    }
    if (topOfStackValue() >= m_pParent->getChildCount() - 1) {
        VAssertDoAssertion(u"DepthFirstTreeIterator::incrementPointer", __LINE__,
                           "topOfStackValue() < m_pParent->getChildCount() - 1");
        m_pCurrent = nullptr;
        return;
    }
    ++m_positions.back();
    m_pCurrent = m_pParent->getChildAt(topOfStackValue());
}

void DepthFirstTreeIterator::popStack() {
    if (m_positions.empty()) {
        m_pParent = nullptr;
        onPopStack();
        return;
    }
    m_positions.pop_back();
    m_pCurrent = m_pParent;
    m_pParent = m_positions.empty() ? nullptr : m_pCurrent->getParent();
    onPopStack();
}
