#pragma once

#include "Core/Model/Devices/DeviceCmds/TaskInfo.h"
#include "Core/Model/Devices/ParamObjs/ElementState.h"
#include "Core/Model/Devices/ParamObjs/tests/TestElements.h"
#include "Core/Model/ViewModels/DefaultElementModelInfo.h"
#include "Utils/Model/Tasks/Task.h"

#include <cstdint>
#include <memory>
#include <set>

// A state whose connection, skeleton flag and running command groups a test sets.
class ScriptedState : public ElementState {
public:
    ScriptedState(bool connected, bool skeleton)
        : ElementState(DefaultElementModelInfo::getReference(), connected ? LiveId : OfflineId, AllCapabilities),
          m_connected(connected) {
        setSkeleton(skeleton);
    }

    std::unique_ptr<ElementState> clone() const override { return std::make_unique<ScriptedState>(*this); }
    const char* getTypeName() const override { return "ScriptedState"; }
    bool isConnected() const override { return m_connected; }
    bool isSynchronized() const override { return m_connected; }
    bool isCommandActive(std::uint8_t group) const override { return m_activeGroups.count(group) != 0; }

    void setActive(std::uint8_t group) { m_activeGroups.insert(group); }

    ScriptedState(const ScriptedState&) = default;

private:
    bool m_connected;
    std::set<std::uint8_t> m_activeGroups;
};

// A command whose task is a plain task named by its id, so a test sees which command made it.
class PlainCommand : public TaskInfo {
public:
    PlainCommand(unsigned id, unsigned nameStringId, int commandGroup = NoCommandGroup,
                 AccessLevels::AccessLevel level = AccessLevels::User)
        : TaskInfo(id, nameStringId, level, commandGroup) {}
    PlainCommand(const PlainCommand&) = default;

    std::shared_ptr<Task> createTask(FireSystemElement&, std::shared_ptr<VConnection>) const override {
        auto task = std::make_shared<Task>();
        task->setName(InternationalString(u"task of " + InternationalString::fromAscii(std::to_string(getId()))).c_str());
        return task;
    }

    using TaskInfo::setIsMonitoringCmd;
    using TaskInfo::setMayBeAppliedToGroup;
    using TaskInfo::setMayBeAppliedToGroupOfMultipleTypes;
    using TaskInfo::setName;
    using TaskInfo::setParamId;
    using TaskInfo::setRequiresLiveElement;
    using TaskInfo::setShortCut;
};

// An element of a test class with the given state (none when null).
inline std::unique_ptr<FireSystemElement> elementWithState(const ElementClassInfo& info,
                                                           std::unique_ptr<ElementState> state) {
    std::unique_ptr<FireSystemElement> element = info.createElement();
    if (state != nullptr) {
        element->setState(std::move(state));
    }
    return element;
}
