#include "Core/Model/Devices/DeviceInfo/ContainerClassInfo.h"

InternationalString ContainerClassInfo::serializeToXML(int level) const {
    return composeClassDump(level, u"ContainerClassInfo",
                            [this](int baseLevel) { return ElementClassInfo::serializeToXML(baseLevel); });
}

InternationalString LoopClassInfo::serializeToXML(int level) const {
    return composeClassDump(level, u"LoopClassInfo",
                            [this](int baseLevel) { return ContainerClassInfo::serializeToXML(baseLevel); });
}

InternationalString LoopClassInfo::getAddrAbbreviation() const {
    return u"Lp";
}

unsigned LoopClassInfo::getCapacity() const {
    return 0;
}
