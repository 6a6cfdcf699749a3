#include "Core/Model/Devices/Serialization/DeviceCommandDonor.h"

#include "Utils/Model/Base/VAssert.h"

bool DeviceCommandDonor::updateDeviceCommands(CommandList& commands, const ElementList& elements,
                                              const std::shared_ptr<VConnection>& connection) const {
    if (elements.empty()) {
        return false;
    }
    // Every command is asked before any goes, so that the rule sees the whole menu.
    std::vector<bool> removed(commands.size(), false);
    bool anyRemoved = false;
    for (std::size_t m = 0; m < commands.size(); ++m) {
        if (commands[m] == nullptr) {
            VAssertDoAssertion(u"DeviceCommandDonor::updateDeviceCommands", __LINE__, "currentList[m] != NULL");
        }
        if (!keepCommand(commands[m], elements, connection)) {
            removed[m] = true;
            anyRemoved = true;
        }
    }
    if (anyRemoved) {
        CommandList kept;
        kept.reserve(commands.size());
        for (std::size_t m = 0; m < commands.size(); ++m) {
            if (!removed[m]) {
                kept.push_back(commands[m]);
            }
        }
        commands.swap(kept);
    }
    return anyRemoved;
}
