#pragma once

#include "Utils/Model/VParam/Objects/ParamAssociation.h"
#include "Utils/Model/VParam/AbstractParamInfo.h"

#include <memory>
#include <vector>

class ParamObject;
class Warning;

// A group of parameter descriptions that belong together in a device class (thresholds
// with their delays, say), the associations between them and the group's own checks.
class ParamGroupInfo {
public:
    using OwnedInfoList = std::vector<std::unique_ptr<AbstractParamInfo>>;
    using AssociationList = std::vector<std::unique_ptr<ParamAssociation>>;

    ParamGroupInfo() = default;
    virtual ~ParamGroupInfo() = default;

    // New descriptions of the group's parameters; the caller takes them.
    virtual OwnedInfoList createGroupParamInfos() const = 0;
    virtual void defineAssociations(AssociationList& /*associations*/) const {}
    virtual void validateGroupParams(const ParamObject& /*object*/, std::vector<Warning>& /*warnings*/) const {}

    // Destroys the first description of each id (a missing one is reported).
    static void removeParameter(OwnedInfoList& infos, int id);
    static void removeParameters(OwnedInfoList& infos, const std::vector<int>& ids);

protected:
    ParamGroupInfo(const ParamGroupInfo&) = default;
    ParamGroupInfo& operator=(const ParamGroupInfo&) = default;
};
