#include "Core/Model/ViewModels/ElementModelInfo.h"

#include "Core/Model/Devices/ParamObjs/FireSystemElement.h"
#include "Utils/Model/Base/VAssert.h"

ElementModelInfo::~ElementModelInfo() = default;

void ElementModelInfo::setupNode(FireSystemElement& node, const FireSystemElement* /*parent*/) const {
    std::unique_ptr<ElementState> state = createState(ElementState::OfflineId);
    if (state == nullptr) {
        VAssertDoAssertion(u"ElementModelInfo::setupNode", __LINE__, "pState != NULL");
        return;
    }
    node.setState(std::move(state));
    // No parameter factory: the element's parameters come from its class alone.
    node.setup(nullptr);
}
