#include "Core/Model/Devices/DeviceCmds/BaseTaskInfo.h"

#include "Utils/Model/Tasks/Task.h"

#include <utility>

BaseTaskInfo::BaseTaskInfo(unsigned id, unsigned nameStringId, AccessLevels::AccessLevel requiredLevel,
                           int commandGroup)
    : TaskInfo(id, nameStringId, requiredLevel, commandGroup) {}

std::shared_ptr<Task> BaseTaskInfo::createTask(FireSystemElement& element,
                                               std::shared_ptr<VConnection> connection) const {
    std::shared_ptr<Task> subTask = createSubTask(element, std::move(connection));
    if (subTask == nullptr) {
        return nullptr;
    }
    return createElementCmd(element, std::move(subTask));
}

std::shared_ptr<GroupCmd> BaseTaskInfo::createGroupTask(const std::vector<FireSystemElement*>& elements,
                                                        std::shared_ptr<VConnection> /*connection*/) const {
    return createGroupCmd(elements);
}

std::shared_ptr<Task> BaseTaskInfo::createSubTask(FireSystemElement& /*element*/,
                                                  std::shared_ptr<VConnection> /*connection*/) const {
    return nullptr;
}

std::shared_ptr<Task> BaseTaskInfo::createElementCmd(FireSystemElement& /*element*/,
                                                     std::shared_ptr<Task> /*subTask*/) const {
    return nullptr;
}

std::shared_ptr<GroupCmd> BaseTaskInfo::createGroupCmd(const std::vector<FireSystemElement*>& /*elements*/) const {
    return nullptr;
}
