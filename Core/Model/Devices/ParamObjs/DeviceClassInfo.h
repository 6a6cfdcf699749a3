#pragma once

#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"

// The class of a device proper (a detector, a module, a sensor) as opposed to the
// networks, loops and logical nodes that hold devices: devices report trouble and may be
// disabled, and the catalogue makes them and their containers part of the device address.
class DeviceClassInfo : public ElementClassInfo {
public:
    InternationalString serializeToXML(int level) const override {
        return composeClassDump(level, u"DeviceClassInfo",
                                [this](int baseLevel) { return ElementClassInfo::serializeToXML(baseLevel); });
    }
    bool mayReportTrouble() const override { return true; }
    bool mayBeDisabled() const override { return true; }

protected:
    using ElementClassInfo::ElementClassInfo;
};
