#pragma once

#include "Utils/Model/VParam/Objects/ObjectClassInfo.h"

// A class schema that may gain or lose parameter descriptions after objects of it exist
// (the settings tree, user accounts). Each change empties the id lookup, which is built
// again on next need. Changes happen on the UI thread only.
class ExtendableObjectClassInfo : public ObjectClassInfo {
public:
    using ObjectClassInfo::ensureLookup;

    virtual void extendParameter(OwnedInfo info);
    virtual void extendParameters(OwnedInfoList infos);
    virtual void removeAddedParameter(std::uint16_t id);

protected:
    ExtendableObjectClassInfo(int nameId, std::uint16_t classId) : ObjectClassInfo(nameId, classId) {}
    ExtendableObjectClassInfo(int nameId, std::uint16_t classId, const VersionType& startVersion,
                              const VersionType& endVersion)
        : ObjectClassInfo(nameId, classId, startVersion, endVersion) {}
    ExtendableObjectClassInfo(const InternationalString& name, std::uint16_t classId, const VersionType& startVersion,
                              const VersionType& endVersion)
        : ObjectClassInfo(name, classId, startVersion, endVersion) {}
};
