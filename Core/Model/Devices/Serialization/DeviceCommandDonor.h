#pragma once

#include <memory>
#include <vector>

class FireSystemElement;
class TaskInfo;
class VConnection;

// The base of the objects a device family registers to take device commands out of a
// menu when they do not apply to the selected elements (over the given connection).
class DeviceCommandDonor {
public:
    using CommandList = std::vector<const TaskInfo*>;
    using ElementList = std::vector<FireSystemElement*>;

    virtual ~DeviceCommandDonor() = default;

    // Removes the commands that keepCommand refuses (the others keep their order) and
    // returns whether any was removed. With no elements nothing is asked or removed.
    virtual bool updateDeviceCommands(CommandList& commands, const ElementList& elements,
                                      const std::shared_ptr<VConnection>& connection) const;

protected:
    DeviceCommandDonor() = default;
    DeviceCommandDonor(const DeviceCommandDonor&) = default;
    DeviceCommandDonor& operator=(const DeviceCommandDonor&) = default;

    // Whether the command stays for these elements.
    virtual bool keepCommand(const TaskInfo* command, const ElementList& elements,
                             const std::shared_ptr<VConnection>& connection) const = 0;
};
