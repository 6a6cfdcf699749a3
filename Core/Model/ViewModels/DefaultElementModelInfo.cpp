#include "Core/Model/ViewModels/DefaultElementModelInfo.h"

#include "Core/Model/Devices/ParamObjs/OfflineState.h"
#include "Utils/Model/Base/VAssert.h"

DefaultElementModelInfo::DefaultElementModelInfo() : ElementModelInfo(0, InternationalString(), 0, 20) {}

DefaultElementModelInfo::~DefaultElementModelInfo() = default;

std::unique_ptr<ElementState> DefaultElementModelInfo::createState(ElementState::Status status) const {
    if (status != ElementState::OfflineId) {
        VAssertDoAssertion(u"DefaultElementModelInfo::createState", __LINE__, "status == ElementState::OfflineId");
        return nullptr;
    }
    return std::make_unique<OfflineState>(*this);
}

std::unique_ptr<ElementState> DefaultElementModelInfo::changeState(const ElementState& /*state*/,
                                                                   ElementState::Status /*status*/) const {
    return nullptr;
}
