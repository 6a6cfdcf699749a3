#pragma once

#include "Core/Model/Devices/DeviceCmds/BaseTaskInfo.h"

#include <cstdint>

// A device command that is one message tag of the device protocol without data, sent as a
// request that waits for the device's reply.
class NoArgTaskInfo : public BaseTaskInfo {
public:
    NoArgTaskInfo(unsigned id, unsigned nameStringId, AccessLevels::AccessLevel requiredLevel, std::uint32_t msgTag,
                  int commandGroup);
    NoArgTaskInfo(const NoArgTaskInfo& other) = default;

    std::uint32_t getMsgTag() const { return m_msgTag; }
    bool expectsReply() const { return m_expectsReply; }

protected:
    // The task that sends the tag belongs to the remote tasks of the device commands;
    // until they are built here there is none, and so no command.
    std::shared_ptr<Task> createSubTask(FireSystemElement& element,
                                        std::shared_ptr<VConnection> connection) const override;

private:
    std::uint32_t m_msgTag;
    bool m_expectsReply = true;
};
