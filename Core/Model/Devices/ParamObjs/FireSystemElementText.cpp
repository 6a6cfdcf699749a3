#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"
#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Utils/Model/VParam/Kinds/BaseAddressParam.h"
#include "Utils/Model/VParam/Objects/AddressText.h"
#include "Utils/Model/VParam/SameKindCast.h"

#include <algorithm>

namespace {

constexpr std::uint16_t kAddressParamId = 501;
// Above the group level an address names the network, which users do not read.
constexpr int kHighestShownLevel = 4;

const BaseAddressParam* addressParamOf(const FireSystemElement& element) {
    const AbstractParam* param = element.getParam(kAddressParamId);
    return param == nullptr ? nullptr : kindCast<BaseAddressParam>(*param);
}

const TreeNode& rootOf(const TreeNode& node) {
    const TreeNode* root = &node;
    while (root->getParent() != nullptr) {
        root = root->getParent();
    }
    return *root;
}

}  // namespace

InternationalString FireSystemElement::getAddrAndType() const {
    InternationalString text;
    const BaseAddressParam* addressParam = addressParamOf(*this);
    if (addressParam != nullptr && (getParent() != nullptr || getChildCount() > 0 || m_address.hasSiteAddress())) {
        const AddressType address = addressParam->getAddress();
        int level = std::min(address.getMaxLevel(), kHighestShownLevel);
        // The root's own level is shared by every element of the tree: show from below it.
        const auto* root = dynamic_cast<const FireSystemElement*>(&rootOf(*this));
        if (root != nullptr && !root->getAddress().isEmpty() && level == root->getAddress().getMaxLevel()) {
            --level;
        }
        text = AddressText::toAddrString(address, level, address.getMinLevel(), true) + u" ";
    }
    const char16_t* name = getClassInfo().getName();
    return name != nullptr ? text + name : text;
}
