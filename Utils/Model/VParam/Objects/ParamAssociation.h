#pragma once

#include <utility>
#include <vector>

// How parameters of a group relate: which ones a change of one affects, which one refers
// to another, and which one stands for others.
class ParamAssociation {
public:
    using IdList = std::vector<unsigned>;

    virtual ~ParamAssociation() = default;
    virtual IdList getAffectedParams(unsigned id) const = 0;
    virtual unsigned getParamReferencedBy(unsigned /*id*/) const { return 0; }
    virtual unsigned getRepresentative(unsigned id) const { return id; }

protected:
    ParamAssociation() = default;
    ParamAssociation(const ParamAssociation&) = default;
    ParamAssociation& operator=(const ParamAssociation&) = default;
};

// One controlling parameter and the parameters that depend on it.
class DependentParams : public ParamAssociation {
public:
    DependentParams(unsigned controllingId, IdList dependentIds)
        : m_controllingId(controllingId), m_dependentIds(std::move(dependentIds)) {}

    // The dependents of the controlling id, else none.
    IdList getAffectedParams(unsigned id) const override;
    // The controlling id for a dependent, else 0.
    unsigned getParamReferencedBy(unsigned id) const override;

private:
    unsigned m_controllingId;
    IdList m_dependentIds;
};

// Parameters that change together.
class JointlyCoupled : public ParamAssociation {
public:
    explicit JointlyCoupled(IdList ids) : m_ids(std::move(ids)) {}

    // The whole group for a member, else none.
    IdList getAffectedParams(unsigned id) const override;
    bool isMemberOfGroup(unsigned id) const;

private:
    IdList m_ids;
};

// One parameter standing for several others.
class RepresentativeParam : public ParamAssociation {
public:
    RepresentativeParam(unsigned representativeId, IdList representedIds)
        : m_representativeId(representativeId), m_representedIds(std::move(representedIds)) {}

    IdList getAffectedParams(unsigned) const override { return {}; }
    // The representative for a represented id, else the id itself.
    unsigned getRepresentative(unsigned id) const override;

private:
    unsigned m_representativeId;
    IdList m_representedIds;
};
