#include "Core/Model/Devices/Serialization/LogicalTreeIterator.h"

#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"

namespace {

bool isLogicalNode(const TreeNode& node) {
    const auto* element = dynamic_cast<const FireSystemElement*>(&node);
    return element != nullptr && element->isLogicalNode();
}

}  // namespace

LogicalTreeIterator::LogicalTreeIterator(TreeNode& root, bool stopAtConnections)
    : TruncatedDepthIterator(root), m_truncating(stopAtConnections || isLogicalNode(root)) {}

bool LogicalTreeIterator::continueDescent(const TreeNode& node) const {
    if (!TruncatedDepthIterator::continueDescent(node)) {
        return false;
    }
    // The start node is always entered: a walk of one connected device covers its inside.
    return !m_truncating || &node == m_pStart || !hasReachedConnectionElement(node);
}

bool LogicalTreeIterator::hasReachedConnectionElement(const TreeNode& node) const {
    const auto* element = dynamic_cast<const FireSystemElement*>(&node);
    return element != nullptr && !element->isLogicalNode() && element->doesSupportConnection();
}
