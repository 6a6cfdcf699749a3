#include "fuzz/support/XMLTrees.h"

#include "fuzz/support/FuzzTarget.h"

#include "Utils/Model/XML/XMLNode.h"

#include <utility>
#include <vector>

namespace orv::fuzz {

const XMLNode& childElement(const XMLNode& node, int index) {
    const XMLNode* child = node.getChildNodeAt(index);
    require(child != nullptr, "a child of an XML element is missing or not an element");
    return *child;
}

bool sameXMLTree(const XMLNode& first, const XMLNode& second) {
    std::vector<std::pair<const XMLNode*, const XMLNode*>> pending{{&first, &second}};
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        if (a->getNameStr() != b->getNameStr() || a->getValueStr() != b->getValueStr() ||
            a->getAttributes() != b->getAttributes() || a->getChildCount() != b->getChildCount()) {
            return false;
        }
        for (int i = 0; i < a->getChildCount(); ++i) {
            pending.emplace_back(&childElement(*a, i), &childElement(*b, i));
        }
    }
    return true;
}

}  // namespace orv::fuzz
