#include "Core/Model/Devices/ParamObjs/DeviceOpMode.h"

#include "Core/Model/Devices/DeviceCmds/TaskInfo.h"

#include <algorithm>

namespace {
class NormalOpMode final : public DeviceOpMode {};
}  // namespace

const DeviceOpMode& DeviceOpMode::getNormalMode() {
    static const NormalOpMode mode;
    return mode;
}

bool DeviceOpMode::isValidCommand(const FireSystemElement& /*element*/, const TaskInfo& /*command*/) const {
    return true;
}

bool DeviceOpMode::filterCommands(const FireSystemElement& element, std::vector<const TaskInfo*>& commands) const {
    if (commands.empty()) {
        return false;
    }
    const auto rejected = [&](const TaskInfo* command) {
        return command != nullptr && dynamic_cast<const TaskInfoSeparator*>(command) == nullptr &&
               !isValidCommand(element, *command);
    };
    const auto kept = std::remove_if(commands.begin(), commands.end(), rejected);
    const bool removedAny = kept != commands.end();
    commands.erase(kept, commands.end());
    return removedAny;
}
