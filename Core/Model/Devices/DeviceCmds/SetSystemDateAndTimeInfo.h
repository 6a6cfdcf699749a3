#pragma once

#include "Core/Model/Devices/DeviceCmds/BaseTaskInfo.h"

#include <vector>

// The command of a site (a logical node) that sets the clocks of every device below it
// that holds its own connection. It runs its command directly, without the element runner:
// each device's own set-date-and-time command opens nothing and logs on to nothing, and a
// device that cannot be reached becomes a line of the command's final report.
class SetSystemDateAndTimeInfo : public BaseTaskInfo {
public:
    static constexpr unsigned CommandId = 43239;
    static constexpr unsigned NameStringId = 584;  // "Set system date and time"

    SetSystemDateAndTimeInfo();
    SetSystemDateAndTimeInfo(const SetSystemDateAndTimeInfo& other) = default;

    // The date-and-time command over the devices, or null when there are none.
    std::shared_ptr<Task> createTask(FireSystemElement& element,
                                     std::shared_ptr<VConnection> connection) const override;
    // Whether at least one device below the element has an active connection that offers
    // the command (through its connection kind or its class). False for no element.
    bool isEnabled(const FireSystemElement* element) const override;

protected:
    // The date-and-time command over the connectable devices below the element, or null
    // when there are none; the connection is not used.
    std::shared_ptr<Task> createSubTask(FireSystemElement& element,
                                        std::shared_ptr<VConnection> connection) const override;
    // The command that sets the date and time of each device and reports the failures
    // together. It asks the comms manager for each device's connection, so it comes with
    // the comms layer; until then there is none.
    virtual std::shared_ptr<Task> createSetDateAndTimeCmd(const std::vector<FireSystemElement*>& devices) const;
    // Whether the device's connection is up and offers this command, through its
    // connection kind or the device's class. The connections come with the comms layer;
    // until then no device has one.
    virtual bool hasValidConnection(const FireSystemElement& device) const;
};
