#pragma once

#include "Utils/Model/Lists/TruncatedDepthIterator.h"

// A depth-first walk of a site tree that does not enter the devices the system connects
// to: their insides belong to their own connection. Over a tree that is no logical node
// and with truncation off it walks everything.
class LogicalTreeIterator : public TruncatedDepthIterator {
public:
    LogicalTreeIterator(TreeNode& root, bool stopAtConnections);

protected:
    bool continueDescent(const TreeNode& node) const override;
    // A connection element: an element that is no logical node and takes a connection.
    virtual bool hasReachedConnectionElement(const TreeNode& node) const;

private:
    bool m_truncating;
};
