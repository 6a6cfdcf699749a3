#pragma once

#include <vector>

class FireSystemElement;
class TaskInfo;

// The operating mode of an element (normal, commissioning, a service mode ...), as far as
// it decides which device commands may be given to the element. The normal mode accepts
// every command; modes that restrict commands override isValidCommand.
class DeviceOpMode {
public:
    virtual ~DeviceOpMode() = default;

    // The mode of elements whose model gives them no mode of their own: every command.
    static const DeviceOpMode& getNormalMode();

    // Whether the element, in this mode, accepts the command.
    virtual bool isValidCommand(const FireSystemElement& element, const TaskInfo& command) const;

    // Removes the commands this mode rejects (separators always stay), keeping the order of
    // the rest; whether any was removed. An empty list answers false.
    bool filterCommands(const FireSystemElement& element, std::vector<const TaskInfo*>& commands) const;

protected:
    DeviceOpMode() = default;
    DeviceOpMode(const DeviceOpMode&) = default;
    DeviceOpMode& operator=(const DeviceOpMode&) = default;
};
