#include "Core/Model/Devices/ParamObjs/OfflineState.h"

OfflineState::OfflineState(const ElementStateMachine& machine) : OfflineState(machine, OfflineId, AllCapabilities) {}

OfflineState::OfflineState(const ElementStateMachine& machine, int status, std::uint32_t capabilities)
    : ElementState(machine, status, capabilities) {}

OfflineState::OfflineState(const OfflineState& other) : ElementState(other) {}

OfflineState::~OfflineState() = default;

std::unique_ptr<ElementState> OfflineState::clone() const {
    return std::unique_ptr<ElementState>(new OfflineState(*this));
}
