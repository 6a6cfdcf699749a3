// The parameters of an element class: the standard ones every element has, the
// collections over the classes below it, and the associations between its parameters.
#include "Core/Model/Devices/ParamObjs/ElementClassInfo.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/VParam/Enum/EnumParam.h"
#include "Utils/Model/VParam/Enum/EnumParamInfo.h"
#include "Utils/Model/VParam/Enum/StringArrayMapper.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/Objects/AddressParamInfo.h"
#include "Utils/Model/VParam/Objects/ParamAssociation.h"
#include "Utils/Model/VParam/Time/VersionParamInfo.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

// String numbers of the standard parameters' names and of the enabled states.
constexpr int kAddressNameId = 501;
constexpr int kLocationNameId = 502;
constexpr int kTypeNameId = 518;
constexpr int kIconNameId = 519;
constexpr int kAbbreviationTypeNameId = 568;
constexpr int kDeviceVersionNameId = 521;
constexpr int kEnabledNameId = 702;
constexpr int kTroubleCountNameId = 701;
constexpr std::int32_t kEnableStateTextIds[] = {654, 667, 481, 668};

constexpr std::uint32_t flag(VParamInfo::ParamAttribute attribute) { return VParamInfo::attributeMask(attribute); }
constexpr std::uint32_t kClassLevelFlags = flag(VParamInfo::ReadOnlyType) | flag(VParamInfo::ClassLevelType);
constexpr std::uint32_t kVersionFlags =
    flag(VParamInfo::ReadOnlyType) | flag(VParamInfo::StatusType) | flag(VParamInfo::PersistentStatusType);

void sortUnique(std::vector<unsigned>& ids) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

}  // namespace

bool RejectClassLevelParamsPred::accept(const AbstractParamInfo* info) const {
    const auto* valueInfo = dynamic_cast<const VParamInfo*>(info);
    return valueInfo == nullptr || !valueInfo->isClassLevel();
}

const RejectClassLevelParamsPred ElementClassInfo::ms_defaultParamPred;

const StringMapper& ElementClassInfo::enableParamMapper() {
    static const StringArrayMapper mapper(kEnableStateTextIds, static_cast<std::int32_t>(std::size(kEnableStateTextIds)));
    return mapper;
}

const StringMapper& ElementClassInfo::getEnableParamMapper() const {
    return enableParamMapper();
}

std::unique_ptr<CharValidator> ElementClassInfo::createLocationStrValidator() const {
    return nullptr;
}

void ElementClassInfo::setupParamInfo() {
    ObjectClassInfo::setupParamInfo();
    OwnedInfoList standard;
    standard.push_back(std::make_unique<AddressParamInfo>(AddressParamId, kAddressNameId, 0, u"Address", false, false));
    std::unique_ptr<CharValidator> locationValidator = createLocationStrValidator();
    if (locationValidator) {
        standard.push_back(std::make_unique<StringParamInfo>(LocationParamId, kLocationNameId, 0, u"Location", false,
                                                             false, 0, getLocationStrLength(),
                                                             std::move(locationValidator)));
    } else {
        standard.push_back(std::make_unique<StringParamInfo>(LocationParamId, kLocationNameId, 0, u"Location", false,
                                                             false, 0, getLocationStrLength(), nullptr));
    }
    standard.push_back(std::make_unique<ImpliedParamInfo>(TypeParamId, kTypeNameId, 0, u"Type", kClassLevelFlags));
    standard.push_back(std::make_unique<ImpliedParamInfo>(IconParamId, kIconNameId, 0, u"Icon",
                                                          kClassLevelFlags | flag(VParamInfo::BitmapType)));
    standard.push_back(std::make_unique<ImpliedParamInfo>(AbbreviationTypeParamId, kAbbreviationTypeNameId, 0,
                                                          u"AbbreviationType", kClassLevelFlags));
    standard.push_back(std::make_unique<VersionParamInfo>(DeviceVersionParamId, kDeviceVersionNameId, 0,
                                                          u"DeviceVersion", kVersionFlags));
    standard.push_back(std::make_unique<EnumParamInfo>(EnabledParamId, getEnableParamMapper(), Enabled,
                                                       kEnabledNameId, 0, u"Enabled", true, true, true));
    standard.push_back(std::make_unique<IntegerParamInfo>(TroubleCountParamId, 0, kTroubleCountNameId, 0,
                                                          u"TroubleCount", true, true, 0,
                                                          std::numeric_limits<std::int32_t>::max()));
    appendParameters(std::move(standard));
}

// ---- collections over the classes below ------------------------------------------------

void ElementClassInfo::mergeAndFilterParams(ParamInfoList& target, const ParamInfoList* source,
                                            const AcceptParamPred* pred) {
    if (source == nullptr) {
        return;
    }
    ParamInfoList accepted;
    accepted.reserve(source->size());
    std::copy_if(source->begin(), source->end(), std::back_inserter(accepted),
                 [pred](const AbstractParamInfo* info) { return info != nullptr && (pred == nullptr || pred->accept(info)); });
    if (accepted.empty()) {
        return;
    }
    if (target.empty()) {
        target = std::move(accepted);
        return;
    }
    const auto byId = [](const AbstractParamInfo* left, const AbstractParamInfo* right) {
        return left->getId() < right->getId();
    };
    ParamInfoList merged;
    merged.reserve(target.size() + accepted.size());
    // The merge takes from `target` first on equal ids, so its entry is the one kept.
    std::merge(target.begin(), target.end(), accepted.begin(), accepted.end(), std::back_inserter(merged), byId);
    merged.erase(std::unique(merged.begin(), merged.end(),
                             [](const AbstractParamInfo* left, const AbstractParamInfo* right) {
                                 return left->getId() == right->getId();
                             }),
                 merged.end());
    target = std::move(merged);
}

ElementClassInfo::ParamInfoList ElementClassInfo::getChildParameters(const AcceptParamPred* pred) const {
    if (getNextVersion() != nullptr) {
        return getLatestDevInfo().getChildParameters(pred);
    }
    ParamInfoList result;
    for (const ElementClassInfo* child : m_childTypes) {
        mergeAndFilterParams(result, child->getParamList(), pred);
    }
    return result;
}

ElementClassInfo::ParamInfoList ElementClassInfo::getDescendantDeviceParameters(const AcceptParamPred* pred) const {
    const ElementClassInfo& latest = getLatestDevInfo();
    ParamInfoList result;
    std::set<const ElementClassInfo*> onPath{&latest};
    std::set<const ElementClassInfo*> walked;
    bool cycleReported = false;
    latest.collectDescendantParameters(result, pred, onPath, walked, cycleReported);
    return result;
}

void ElementClassInfo::collectDescendantParameters(ParamInfoList& target, const AcceptParamPred* pred,
                                                   std::set<const ElementClassInfo*>& onPath,
                                                   std::set<const ElementClassInfo*>& walked,
                                                   bool& cycleReported) const {
    for (const ElementClassInfo* child : m_childTypes) {
        mergeAndFilterParams(target, child->getParamList(), pred);
        // A class that holds its own kind (a node of nodes) adds nothing new below itself.
        if (child == this) {
            continue;
        }
        if (onPath.count(child) != 0) {
            // A class that holds, further down, a class above it: the walk would never end.
            if (!cycleReported) {
                VAssertDoAssertion(u"ElementClassInfo::getDescendantDeviceParameters", __LINE__,
                                   "containment cycle");
                cycleReported = true;
            }
            continue;
        }
        // A class reached again along another branch has merged its subtree already.
        if (!walked.insert(child).second) {
            continue;
        }
        onPath.insert(child);
        child->collectDescendantParameters(target, pred, onPath, walked, cycleReported);
        onPath.erase(child);
    }
}

// ---- status and capability keys ---------------------------------------------------------

std::vector<VParamKey> ElementClassInfo::getNormalStatusParams(bool includeIdentification) const {
    std::vector<VParamKey> keys;
    for (const AbstractParamInfo* info : *getParamList()) {
        if (!info->isStatus() || info->isClassLevel()) {
            continue;
        }
        const auto* valueInfo = dynamic_cast<const VParamInfo*>(info);
        if (valueInfo != nullptr && valueInfo->isCapability()) {
            continue;
        }
        if (!includeIdentification &&
            (info->isIdentification() || dynamic_cast<const VersionParamInfo*>(info) != nullptr)) {
            continue;
        }
        keys.emplace_back(info->getId());
    }
    return keys;
}

std::vector<VParamKey> ElementClassInfo::getCapabilityKeys() const {
    std::vector<VParamKey> keys;
    const AbstractParamInfoList& params = *getParamList();
    if (params.empty()) {
        VAssertDoAssertion(u"ElementClassInfo::getCapabilityKeys", __LINE__, "false");
        return keys;
    }
    for (const AbstractParamInfo* info : params) {
        const auto* valueInfo = dynamic_cast<const VParamInfo*>(info);
        if (valueInfo != nullptr && valueInfo->isCapability()) {
            keys.emplace_back(info->getId());
        }
    }
    return keys;
}

// ---- parameter associations --------------------------------------------------------------

void ElementClassInfo::addParamAssociations(std::vector<std::unique_ptr<ParamAssociation>> associations) {
    for (std::unique_ptr<ParamAssociation>& association : associations) {
        if (!association) {
            VAssertDoAssertion(u"ElementClassInfo::addParamAssociations", __LINE__, "pAssociation != NULL");
            continue;
        }
        m_associations.push_back(std::move(association));
    }
}

void ElementClassInfo::defineAssociations(std::vector<std::unique_ptr<ParamAssociation>>&) {}

ElementClassInfo::AssociationList ElementClassInfo::getParameterAssociations() const {
    AssociationList result;
    result.reserve(m_associations.size());
    for (const std::unique_ptr<ParamAssociation>& association : m_associations) {
        result.push_back(association.get());
    }
    return result;
}

std::vector<unsigned> ElementClassInfo::getAffectedParams(unsigned paramId) const {
    std::vector<unsigned> affected;
    for (const std::unique_ptr<ParamAssociation>& association : m_associations) {
        const std::vector<unsigned> answer = association->getAffectedParams(paramId);
        affected.insert(affected.end(), answer.begin(), answer.end());
    }
    if (m_associations.size() > 1 && affected.size() > 1) {
        sortUnique(affected);
    }
    return affected;
}

std::vector<unsigned> ElementClassInfo::getAffectedParams(const std::vector<unsigned>& paramIds) const {
    std::vector<unsigned> affected;
    int answers = 0;
    for (const unsigned paramId : paramIds) {
        for (const std::unique_ptr<ParamAssociation>& association : m_associations) {
            const std::vector<unsigned> answer = association->getAffectedParams(paramId);
            if (!answer.empty()) {
                ++answers;
                affected.insert(affected.end(), answer.begin(), answer.end());
            }
        }
    }
    if (answers > 1 && affected.size() > 1) {
        sortUnique(affected);
    }
    return affected;
}
