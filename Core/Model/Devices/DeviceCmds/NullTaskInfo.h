#pragma once

#include "Core/Model/Devices/DeviceCmds/TaskInfo.h"

// The empty descriptor: no id, no name, no access needed and no command group. Element
// command runners built without a descriptor take the shared instance.
class NullTaskInfo : public TaskInfo {
public:
    NullTaskInfo();

    // The shared instance, made on first use and kept until the program ends.
    static const NullTaskInfo& getReference();

    // No command: null for every element.
    std::shared_ptr<Task> createTask(FireSystemElement& element,
                                     std::shared_ptr<VConnection> connection) const override;
};
