#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"

#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Core/Model/Devices/ParamObjs/OfflineState.h"
#include "Utils/Model/Base/VAssert.h"

void FireSystemElement::setState(std::unique_ptr<ElementState> state) {
    m_pState.reset(std::move(state));
}

bool FireSystemElement::mayBeSerialized() const {
    return getState() == nullptr || getState()->mayBeSerialized();
}

bool FireSystemElement::isDirty() const {
    return getState() != nullptr && getState()->isDirty();
}

void FireSystemElement::clearDirty() {
    if (getState() != nullptr) {
        getState()->clearDirty();
    }
}

void FireSystemElement::setAttachedData(std::unique_ptr<ParamObject> data) {
    m_pAttachedData.reset(std::move(data));
}

std::unique_ptr<ParamObject> FireSystemElement::releaseAttachedData() {
    return m_pAttachedData.release();
}

FireSystemElement* FireSystemElement::getElement(const AddressType& target) const {
    if (target.isEmpty()) {
        return nullptr;
    }
    AddressType wanted = target;
    const AddressType& own = getAddress();
    if (own.getMaxLevel() > wanted.getMaxLevel() && own.getMinLevel() <= wanted.getMaxLevel()) {
        // A relative address: its upper levels are this element's.
        wanted.replaceContainerAddress(own.getAddressToLevel(wanted.getMaxLevel()));
    }
    if (wanted == own) {
        return const_cast<FireSystemElement*>(this);  // the tree hands out its nodes for change
    }
    const int ownMin = own.getMinLevel();
    const bool below = wanted.getAddressToLevel(ownMin) == own ||
                       (own.isEmpty() && wanted.getMaxLevel() == AddressType::NetworkAddressField);
    if (!below) {
        const FireSystemElement* parent = getParentDevice();
        return parent == nullptr ? nullptr : parent->getElement(wanted);
    }
    FireSystemElement* child = findChild(wanted.getAddressToLevel(ownMin - 1));
    if (child == nullptr && wanted.getMinLevel() == ownMin - 2) {
        child = findChild(wanted);
    }
    if (child == nullptr) {
        return nullptr;
    }
    if (child->getAddress() == wanted) {
        return child;
    }
    return child->getChildCount() == 0 ? nullptr : child->getElement(wanted);
}

FireSystemElement* FireSystemElement::findChild(const AddressType& address) const {
    // Children stand in address order: a lower-bound search.
    int first = 0;
    int count = getChildCount();
    while (count > 0) {
        const int step = count / 2;
        const auto* middle = dynamic_cast<const FireSystemElement*>(getChildAt(first + step));
        if (middle != nullptr && middle->getAddress() < address) {
            first += step + 1;
            count -= step + 1;
        } else {
            count = step;
        }
    }
    auto* found = dynamic_cast<FireSystemElement*>(getChildAt(first));
    return found != nullptr && found->getAddress() == address ? found : nullptr;
}

bool FireSystemElement::addChild(const AddressType& address, std::unique_ptr<FireSystemElement> child) {
    std::vector<std::unique_ptr<FireSystemElement>> children;
    children.push_back(std::move(child));
    return addChildren(std::move(children), {address});
}

bool FireSystemElement::addChildren(std::vector<std::unique_ptr<FireSystemElement>> children,
                                    const std::vector<AddressType>& addresses) {
    if (children.empty()) {
        return true;
    }
    if (addresses.size() != children.size()) {
        // Never read past the address list: nothing is added.
        VAssertDoAssertion(u"FireSystemElement::addChildren", __LINE__, "addrList.size() == fsItemList.size()");
        return false;
    }
    const ElementClassInfo* previousClass = nullptr;
    for (const auto& child : children) {
        if (child == nullptr || &child->getClassInfo() == previousClass) {
            continue;
        }
        previousClass = &child->getClassInfo();
        if (!getClassInfo().isLegalChildType(*previousClass)) {
            return false;  // nothing is inserted
        }
    }
    OwnedSequence nodes;
    nodes.reserve(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i] == nullptr) {
            VAssertDoAssertion(u"FireSystemElement::addChildren", __LINE__, "pElem != NULL");
            continue;
        }
        children[i]->setAddress(addresses[i]);
        nodes.push_back(std::move(children[i]));
    }
    if (!TreeNode::addChildren(std::move(nodes))) {
        VAssertDoAssertion(u"FireSystemElement::addChildren", __LINE__, "false");
        return false;
    }
    return true;
}

void FireSystemElement::deserializeLinks(bool flag) {
    const bool masked = getState() != nullptr && getState()->isMasked();
    for (TreeNode* node : getChildren()) {
        auto* child = dynamic_cast<FireSystemElement*>(node);
        if (child == nullptr) {
            continue;
        }
        if (masked) {
            if (auto* offline = dynamic_cast<OfflineState*>(child->getState())) {
                offline->setMasked(true);
            }
        }
        child->deserializeLinks(flag);
    }
}

bool FireSystemElement::displayParentsSerialNumber() const {
    return getClassInfo().isMandatoryChild();
}
