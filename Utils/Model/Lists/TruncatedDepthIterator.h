#pragma once

#include "Utils/Model/Lists/DepthFirstTreeIterator.h"

// A pre-order walk that can be told, after it returned a node, to leave out that node's
// children: a caller that finds a whole branch uninteresting skips it in one call.
class TruncatedDepthIterator : public DepthFirstTreeIterator {
public:
    explicit TruncatedDepthIterator(TreeNode& start) : DepthFirstTreeIterator(&start) {}

    // Skips the children of the node getNext returned last; the next node is then its
    // next sibling, or the next one further up. Does nothing when that node has no
    // children to skip.
    void stopDescentOnThisBranch();

protected:
    bool continueDescent(const TreeNode& /*node*/) const override { return !m_stopDescent; }
    void onPopStack() override { m_stopDescent = false; }

private:
    bool m_stopDescent = false;
};
