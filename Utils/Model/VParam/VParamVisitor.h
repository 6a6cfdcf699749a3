#pragma once

#include <type_traits>

class VParam;
class BaseAddressParam;
class AlphaColorParam;
class BoolParam;
class BitVectorParam;
class TimeParam;
class DateOnlyParam;
class DoubleParam;
class IntegerParam;
class UnsignedIntegerParam;
class IPAddressParam;
class StringParam;
class BaseDurationParam;
class TimeOfDayParam;
class VersionParam;
class VersionAndBuildParam;
class EnumParam;
class Key128BitParam;

// Double dispatch over the single-value parameter classes. A specific visit falls back
// to the next more general kind: an IP address, a duration and an enumeration are
// integers, a time of day is a duration, a version with build is a version, and every
// kind finally reaches visitVParam, which does nothing. A visitor overrides only the
// kinds it handles.
//
// Parameter classes call their own visit through `visit` (not directly): it remembers the
// parameter as each of the general kinds it is, so that the defaults can pass it on
// without this header knowing the parameter classes.
class VParamVisitor {
public:
    virtual ~VParamVisitor();

    virtual void visitAddressParam(BaseAddressParam& param);
    virtual void visitAlphaColorParam(AlphaColorParam& param);
    virtual void visitBoolParam(BoolParam& param);
    virtual void visitBitVectorParam(BitVectorParam& param);
    virtual void visitVParam(VParam& param);
    virtual void visitTimeParam(TimeParam& param);
    virtual void visitDateOnlyParam(DateOnlyParam& param);
    virtual void visitDoubleParam(DoubleParam& param);
    virtual void visitIntegerParam(IntegerParam& param);
    virtual void visitUnsignedIntegerParam(UnsignedIntegerParam& param);
    virtual void visitIpAddressParam(IPAddressParam& param);
    virtual void visitStringParam(StringParam& param);
    virtual void visitDurationParam(BaseDurationParam& param);
    virtual void visitTimeOfDayParam(TimeOfDayParam& param);
    virtual void visitVersionParam(VersionParam& param);
    virtual void visitVersionAndBuildParam(VersionAndBuildParam& param);
    virtual void visitEnumParam(EnumParam& param);
    virtual void visitKey128BitParam(Key128BitParam& param);

    // Calls `operation` (the parameter's own visit) with the parameter, for example
    // `visitor.visit(*this, &VParamVisitor::visitTimeParam)` in TimeParam::accept.
    template <class P>
    void visit(P& param, void (VParamVisitor::*operation)(P&)) {
        Visited visited{&param, &param, nullptr, nullptr, nullptr, m_pVisited};
        if constexpr (std::is_base_of_v<IntegerParam, P>) {
            visited.asInteger = &param;
        }
        if constexpr (std::is_base_of_v<BaseDurationParam, P>) {
            visited.asDuration = &param;
        }
        if constexpr (std::is_base_of_v<VersionParam, P>) {
            visited.asVersion = &param;
        }
        const Scope scope(*this, visited);
        (this->*operation)(param);
    }

protected:
    VParamVisitor() = default;
    // A copy is not inside a visit of the original.
    VParamVisitor(const VParamVisitor&) noexcept {}
    VParamVisitor& operator=(const VParamVisitor&) noexcept { return *this; }

private:
    struct Visited {
        const void* object;
        VParam* general;
        IntegerParam* asInteger;
        BaseDurationParam* asDuration;
        VersionParam* asVersion;
        const Visited* outer;
    };
    class Scope {
    public:
        Scope(VParamVisitor& visitor, const Visited& visited) : m_visitor(visitor) {
            m_visitor.m_pVisited = &visited;
        }
        ~Scope() { m_visitor.m_pVisited = m_visitor.m_pVisited->outer; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        VParamVisitor& m_visitor;
    };

    // The frame of the parameter being visited when `object` is it (seen as any kind).
    const Visited* frameOf(const void* object) const;
    void visitGeneralOf(const void* object);
    void visitIntegerOf(const void* object);

    const Visited* m_pVisited = nullptr;
};
