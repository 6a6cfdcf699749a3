#include "Utils/Model/VParam/Objects/ParamAssociation.h"

#include <algorithm>

namespace {
bool containsId(const ParamAssociation::IdList& ids, unsigned id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

ParamAssociation::IdList DependentParams::getAffectedParams(unsigned id) const {
    return id == m_controllingId ? m_dependentIds : IdList();
}

unsigned DependentParams::getParamReferencedBy(unsigned id) const {
    return containsId(m_dependentIds, id) ? m_controllingId : 0;
}

ParamAssociation::IdList JointlyCoupled::getAffectedParams(unsigned id) const {
    return isMemberOfGroup(id) ? m_ids : IdList();
}

bool JointlyCoupled::isMemberOfGroup(unsigned id) const { return containsId(m_ids, id); }

unsigned RepresentativeParam::getRepresentative(unsigned id) const {
    return containsId(m_representedIds, id) ? m_representativeId : id;
}
