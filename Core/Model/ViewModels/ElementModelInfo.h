#pragma once

#include "Core/Model/Devices/ParamObjs/ElementStateMachine.h"
#include "Core/Model/ViewModels/ModelInfo.h"

class FireSystemElement;

// A kind of model whose content is a tree of elements. It is also the state machine of
// the elements it holds, and prepares every element that is created for it.
class ElementModelInfo : public ModelInfo, public ElementStateMachine {
public:
    ~ElementModelInfo() override;

    // Gives a newly created element an offline state of this model and sets up its
    // parameters. The parent (or the element the new one stands in for) may be null.
    virtual void setupNode(FireSystemElement& node, const FireSystemElement* parent) const;

protected:
    using ModelInfo::ModelInfo;
    ElementModelInfo(const ElementModelInfo&) = default;
    ElementModelInfo& operator=(const ElementModelInfo&) = default;
};
