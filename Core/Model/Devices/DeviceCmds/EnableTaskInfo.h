#pragma once

#include "Core/Model/Devices/DeviceCmds/DualStateTaskInfo.h"

// The enable/disable command of devices: "Disable" on an element that counts as enabled,
// "Enable" on one that does not. While a device has not yet confirmed a change of its
// enable state the command is not offered again.
class EnableTaskInfo : public DualStateTaskInfo {
public:
    static constexpr unsigned CommandId = 43181;
    static constexpr unsigned EnableNameStringId = 1020;   // "Enable"
    static constexpr unsigned DisableNameStringId = 483;   // "Disable"
    static constexpr int EnableCommandGroup = 2;

    EnableTaskInfo();
    EnableTaskInfo(const EnableTaskInfo& other) = default;

    // Active on an element whose state counts as enabled (enabled, or disabling).
    bool isActive(const FireSystemElement* element) const override;
    // Not while the element's enable state is changing; otherwise whether its operating
    // mode accepts the command. Relevance is not asked. No element is reported, false.
    bool isEnabled(const FireSystemElement* element) const override;

    // Whether the command given now enables the element: it does when the element does
    // not count as enabled.
    static bool shallEnable(const FireSystemElement& element);

protected:
    // A family's own enable command, with its own id and names.
    EnableTaskInfo(unsigned id, unsigned nameStringId, unsigned activeNameStringId);

    // The enable task in the direction shallEnable gives.
    std::shared_ptr<Task> createSubTask(FireSystemElement& element,
                                        std::shared_ptr<VConnection> connection) const override;
    // The task that sends the enable request; it belongs to the remote tasks of the device
    // commands, and until they are built here there is none.
    virtual std::shared_ptr<Task> createEnableTask(FireSystemElement& element, std::shared_ptr<VConnection> connection,
                                                   bool enable) const;
};
