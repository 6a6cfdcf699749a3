#include "Core/Model/Devices/DeviceCmds/NoArgTaskInfo.h"

#include "Utils/Model/Tasks/Task.h"

NoArgTaskInfo::NoArgTaskInfo(unsigned id, unsigned nameStringId, AccessLevels::AccessLevel requiredLevel,
                             std::uint32_t msgTag, int commandGroup)
    : BaseTaskInfo(id, nameStringId, requiredLevel, commandGroup), m_msgTag(msgTag) {
    setMayBeAppliedToGroup(true);
}

std::shared_ptr<Task> NoArgTaskInfo::createSubTask(FireSystemElement& /*element*/,
                                                   std::shared_ptr<VConnection> /*connection*/) const {
    return nullptr;
}
