#pragma once

#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"

// The class of an element that holds devices (a panel, a network, a card): a family
// states the child addresses it allows by overriding the address bounds.
class ContainerClassInfo : public ElementClassInfo {
public:
    InternationalString serializeToXML(int level) const override;

protected:
    using ElementClassInfo::ElementClassInfo;
};

// A loop of addressable devices; its addresses read "Lp".
class LoopClassInfo : public ContainerClassInfo {
public:
    InternationalString serializeToXML(int level) const override;
    InternationalString getAddrAbbreviation() const override;
    unsigned getCapacity() const override;

protected:
    using ContainerClassInfo::ContainerClassInfo;
};
