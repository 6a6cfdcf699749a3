#pragma once

#include "Core/Model/ViewModels/ElementModelInfo.h"
#include "Utils/Model/CoreUtils/VSingleton.h"

// The element model used wherever no particular model is given: new elements are
// offline, and no state turns into another.
class DefaultElementModelInfo : public ElementModelInfo, public VSingleton<DefaultElementModelInfo> {
public:
    // Offline (101) gives an OfflineState; a live state belongs to the models that talk to
    // devices, so any other status is a broken precondition and gives null.
    std::unique_ptr<ElementState> createState(ElementState::Status status) const override;
    std::unique_ptr<ElementState> changeState(const ElementState& state, ElementState::Status status) const override;

    using VSingleton<DefaultElementModelInfo>::destroy;

private:
    friend class VSingleton<DefaultElementModelInfo>;
    DefaultElementModelInfo();
    ~DefaultElementModelInfo() override;
};
