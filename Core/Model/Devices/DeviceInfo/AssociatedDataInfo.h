#pragma once

#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"

// The schema of data attached to an element from outside its own parameters. Such data is
// made for an element, never on its own, so createParamObject is refused.
class AssociatedDataInfo : public ObjectClassInfo {
public:
    std::unique_ptr<ParamObject> createParamObject() const override;
    // Whether data of this kind can be attached to elements of the class.
    virtual bool isApplicable(const ElementClassInfo& elementClass) const = 0;
    // New data for the element, or null.
    virtual std::unique_ptr<ParamObject> createAssociatedData(FireSystemElement& element) const = 0;

protected:
    AssociatedDataInfo(int nameId, std::uint16_t classId) : ObjectClassInfo(nameId, classId) {}
    AssociatedDataInfo(int nameId, std::uint16_t classId, const VersionType& first, const VersionType& last)
        : ObjectClassInfo(nameId, classId, first, last) {}
    AssociatedDataInfo(const InternationalString& name, std::uint16_t classId)
        : ObjectClassInfo(name, classId, VersionType(), VersionType()) {}
};
