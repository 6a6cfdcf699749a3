#pragma once

#include "Core/Model/Devices/DeviceCmds/TaskInfo.h"

// The base of the descriptors whose command acts on one element through a device
// connection. The device task proper comes from createSubTask; createTask puts it into the
// element command runner, which opens the connection and logs on first when needed, and
// createGroupTask runs the command over several elements one after another.
//
// The runner and the group command belong to the command-runner layer of the device
// commands; until it is built here, createElementCmd and createGroupCmd answer null, so a
// command reaches the user only through descriptors that run their sub-task directly.
class BaseTaskInfo : public TaskInfo {
public:
    // The sub-task wrapped in the element command runner, or null when there is no
    // sub-task (nothing runs then).
    std::shared_ptr<Task> createTask(FireSystemElement& element,
                                     std::shared_ptr<VConnection> connection) const override;
    // The group command of this descriptor over the elements; each element's connection is
    // found when its turn comes, so the connection is not used.
    std::shared_ptr<GroupCmd> createGroupTask(const std::vector<FireSystemElement*>& elements,
                                              std::shared_ptr<VConnection> connection) const override;

protected:
    BaseTaskInfo(unsigned id, unsigned nameStringId, AccessLevels::AccessLevel requiredLevel, int commandGroup);
    BaseTaskInfo(const BaseTaskInfo& other) = default;

    // The device task proper; none here, so a descriptor that does not override it offers
    // no command.
    virtual std::shared_ptr<Task> createSubTask(FireSystemElement& element,
                                                std::shared_ptr<VConnection> connection) const;
    // The element command runner for this descriptor, the element and the descriptor's
    // parameter key, with the sub-task as its last child; null until the runner exists.
    virtual std::shared_ptr<Task> createElementCmd(FireSystemElement& element, std::shared_ptr<Task> subTask) const;
    // The group command over the elements with no delay between them; null until it exists.
    virtual std::shared_ptr<GroupCmd> createGroupCmd(const std::vector<FireSystemElement*>& elements) const;
};
