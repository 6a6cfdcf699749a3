#pragma once

#include "Utils/Model/XML/XMLNode.h"

#include <list>

// Combines several visitors into one: a node is offered to them from the back of the
// list to the front until one handles it. The visitors are not owned and must outlive
// this one.
class OrderedXMLNodeVisitor : public XMLNodeVisitor {
public:
    OrderedXMLNodeVisitor() = default;
    OrderedXMLNodeVisitor(const OrderedXMLNodeVisitor&) = default;
    OrderedXMLNodeVisitor& operator=(const OrderedXMLNodeVisitor&) = default;
    ~OrderedXMLNodeVisitor() override = default;

    // Asked first.
    void addXMLVisitorToBack(XMLNodeVisitor& visitor) { m_visitors.push_back(&visitor); }
    // Asked last.
    void addXMLVisitorToFront(XMLNodeVisitor& visitor) { m_visitors.push_front(&visitor); }

    // True when one of the visitors handled the node; false for an empty list.
    bool visitNode(XMLNode& node) override;

private:
    std::list<XMLNodeVisitor*> m_visitors;
};
