#pragma once

#include "Core/Model/Devices/ParamObjs/DeviceClassInfo.h"

// The class of an input (a detector head, a contact input): it reports an alarm status,
// graphs its current value and may be enabled and disabled from its menu.
class InputClassInfo : public DeviceClassInfo {
public:
    // The alarm level the input stands at (0: none).
    static constexpr std::uint16_t ActiveAlarmStatusParamId = 702;
    // The value a graph of the input shows.
    static constexpr std::uint16_t GraphValueParamId = 703;

    InternationalString serializeToXML(int level) const override;
    bool isInput() const override { return true; }
    std::vector<VParamKey> getGraphParams() const override;

protected:
    using DeviceClassInfo::DeviceClassInfo;

    // The standard parameters, then the alarm status.
    void setupParamInfo() override;
    // The base class's commands, then enable/disable.
    void buildTaskDescriptions(OwnedCommands& commands) override;
    virtual std::unique_ptr<TaskInfo> createEnableTaskInfo() const;
    // Appends the alarm status parameter: a plain number here.
    virtual void createActivationLevelParam();

    static constexpr int kActiveAlarmStatusNameId = 700;
};
