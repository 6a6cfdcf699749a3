#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"

#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Utils/Model/Lists/SortedTreeInserter.h"

namespace {

// Address order among siblings. Every child of an element is an element; anything else
// keeps its order of arrival rather than being cast blindly.
class SortByAddressPred : public TreeNodeSortPred {
public:
    bool operator()(const TreeNode& a, const TreeNode& b) const override {
        const auto* first = dynamic_cast<const FireSystemElement*>(&a);
        const auto* second = dynamic_cast<const FireSystemElement*>(&b);
        return first != nullptr && second != nullptr && first->getAddress() < second->getAddress();
    }
};

}  // namespace

FireSystemElement::FireSystemElement(const ElementClassInfo& classInfo) : ParamObject(classInfo) {}

FireSystemElement::FireSystemElement(const FireSystemElement& other)
    : TreeNode(other),
      ParamObject(other),
      m_address(other.m_address),
      m_pState(other.m_pState),
      m_pAttachedData(other.m_pAttachedData) {}

FireSystemElement::~FireSystemElement() = default;

TreeNode::Owned FireSystemElement::cloneNode() const {
    return clone();
}

const TreeInserter& FireSystemElement::getInserter() const {
    // One inserter serves every element: it holds no state of its own.
    static const SortedTreeInserter addressSorted(std::make_unique<SortByAddressPred>());
    return addressSorted;
}

const VDescriptor* FireSystemElement::getDescriptor() const {
    return &getClassInfo();
}

std::unique_ptr<ParamObject> FireSystemElement::cloneObj() const {
    return clone();
}

const ElementClassInfo& FireSystemElement::getClassInfo() const {
    // An element is only ever made from an element class info (see the constructor).
    return static_cast<const ElementClassInfo&>(getObjClassInfo());
}

void FireSystemElement::setAddress(const AddressType& address) {
    m_address = address;
    TreeNode* parent = getParent();
    if (parent != nullptr && isFullParentLink()) {
        parent->updateChildPosition(*this);
    }
}

FireSystemElement* FireSystemElement::getParentDevice() const {
    return dynamic_cast<FireSystemElement*>(getParent());
}
