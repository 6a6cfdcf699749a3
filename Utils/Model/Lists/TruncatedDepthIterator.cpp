#include "Utils/Model/Lists/TruncatedDepthIterator.h"

#include "Utils/Model/Base/VAssert.h"

void TruncatedDepthIterator::stopDescentOnThisBranch() {
    if (!hasDescended()) {
        return;  // the walk already stepped past that node without entering it
    }
    if (!hasParent()) {
        VAssertDoAssertion(u"TruncatedDepthIterator::stopDescentOnThisBranch", __LINE__, "hasParent()");
        return;
    }
    // Back to the node just returned, then one step that may not enter its children.
    popStack();
    m_stopDescent = true;
    incrementPointer();
    m_stopDescent = false;
}
