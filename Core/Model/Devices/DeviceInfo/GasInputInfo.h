#pragma once

#include "Core/Model/Devices/DeviceInfo/InputClassInfo.h"

class StringMapper;

// A gas sensor input: one activation level, named low or high alarm.
class GasInputInfo : public InputClassInfo {
public:
    enum TriggerLevel : int { GasLowAlarm = 0, GasHighAlarm = 1 };

    InternationalString serializeToXML(int level) const override;
    int getActivationLevelCount() const override { return 1; }
    // A level other than low or high is reported and named as low.
    virtual InternationalString getTriggerLevelName(int level) const;
    // Names the alarm status values: none, low, high.
    static const StringMapper& getActivationLevelMapper();

protected:
    using InputClassInfo::InputClassInfo;
};
