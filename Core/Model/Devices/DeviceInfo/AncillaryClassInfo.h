#pragma once

#include "Core/Model/Devices/ParamObjs/DeviceClassInfo.h"

// A device that serves others (a power supply, a sounder driver) rather than detecting.
class AncillaryClassInfo : public DeviceClassInfo {
public:
    InternationalString serializeToXML(int level) const override {
        return composeClassDump(level, u"AncillaryClassInfo",
                                [this](int baseLevel) { return DeviceClassInfo::serializeToXML(baseLevel); });
    }
    bool mayReportTrouble() const override { return true; }

protected:
    using DeviceClassInfo::DeviceClassInfo;
};
