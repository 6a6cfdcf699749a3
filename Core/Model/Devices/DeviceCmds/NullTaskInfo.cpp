#include "Core/Model/Devices/DeviceCmds/NullTaskInfo.h"

#include "Utils/Model/Tasks/Task.h"

NullTaskInfo::NullTaskInfo() : TaskInfo(0, 0, AccessLevels::NoAccess, NoCommandGroup) {}

const NullTaskInfo& NullTaskInfo::getReference() {
    static const NullTaskInfo instance;
    return instance;
}

std::shared_ptr<Task> NullTaskInfo::createTask(FireSystemElement& /*element*/,
                                               std::shared_ptr<VConnection> /*connection*/) const {
    return nullptr;
}
