#include "Utils/Model/XML/OrderedXMLNodeVisitor.h"

bool OrderedXMLNodeVisitor::visitNode(XMLNode& node) {
    for (auto it = m_visitors.rbegin(); it != m_visitors.rend(); ++it) {
        if ((*it)->visitNode(node)) {
            return true;
        }
    }
    return false;
}
