#include "Core/Model/Devices/ParamObjs/LogicalNode.h"

namespace {

void collectConnectable(const FireSystemElement& parent, std::vector<FireSystemElement*>& devices) {
    for (int i = 0; i < parent.getChildCount(); ++i) {
        auto* child = dynamic_cast<FireSystemElement*>(parent.getChildAt(i));
        if (child == nullptr) {
            continue;
        }
        if (child->doesSupportConnection()) {
            devices.push_back(child);
        }
        collectConnectable(*child, devices);
    }
}

}  // namespace

std::vector<FireSystemElement*> LogicalNode::getConnectableDevices(const FireSystemElement& element) {
    std::vector<FireSystemElement*> devices;
    collectConnectable(element, devices);
    return devices;
}
