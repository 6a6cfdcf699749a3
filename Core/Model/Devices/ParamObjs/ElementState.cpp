#include "Core/Model/Devices/ParamObjs/ElementState.h"

#include "Core/Model/Devices/ParamObjs/ElementStateMachine.h"

ElementState::ElementState(const ElementStateMachine& machine, int status, std::uint32_t capabilities)
    : m_machine(machine), m_status(static_cast<std::uint8_t>(status)), m_capabilities(capabilities) {}

ElementState::ElementState(const ElementState& other)
    : m_machine(other.m_machine),
      m_status(other.m_status),
      m_skeleton(other.m_skeleton),
      m_capabilities(other.m_capabilities) {}

ElementState::~ElementState() = default;

std::unique_ptr<ElementState> ElementState::createState(Status status) const {
    return m_machine.createState(status);
}

void ElementState::markAsDirty() {
    if (!m_skeleton) {
        m_dirty = true;
    }
}

void ElementState::setSkeleton(bool skeleton) {
    m_skeleton = skeleton;
    if (skeleton) {
        m_dirty = false;
    }
}

bool ElementState::mayBeSerialized() const {
    return (m_capabilities & MayBeSerialized) != 0 && (!m_skeleton || hasPartialConfig());
}
