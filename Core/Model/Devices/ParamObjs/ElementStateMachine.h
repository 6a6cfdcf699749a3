#pragma once

#include "Core/Model/Devices/ParamObjs/ElementState.h"

#include <memory>

// What makes the state objects of the elements of one kind of model: a model decides
// whether a new element is live or offline there, and how a state turns into another.
class ElementStateMachine {
public:
    virtual ~ElementStateMachine() = default;

    // A new state of that status, owned by the caller; null for a status the model lacks.
    virtual std::unique_ptr<ElementState> createState(ElementState::Status status) const = 0;
    // The state that replaces the given one, or null when the model has no such change.
    virtual std::unique_ptr<ElementState> changeState(const ElementState& state, ElementState::Status status) const = 0;

protected:
    ElementStateMachine() = default;
    ElementStateMachine(const ElementStateMachine&) = default;
    ElementStateMachine& operator=(const ElementStateMachine&) = default;
};
