#pragma once

#include <type_traits>

class VParamInfo;
class BaseAddressParamInfo;
class AlphaColorParamInfo;
class BoolParamInfo;
class TimeParamInfo;
class DateOnlyParamInfo;
class DoubleParamInfo;
class IntegerParamInfo;
class UnsignedIntegerParamInfo;
class StringParamInfo;
class BaseDurationParamInfo;
class VersionParamInfo;
class VersionAndBuildParamInfo;
class EnumParamInfo;
class RawBufferParamInfo;

// Double dispatch over the kinds of parameter description. A specific visit falls back
// to the next more general kind (an enumeration and a duration are integers, a version
// with build is a version) and finally to visitVParamInfo, which does nothing.
//
// Infos call their own visit through `visit` (not directly), which remembers the info as
// each general kind it is, so the defaults can pass it on without knowing its class.
class VParamInfoVisitor {
public:
    virtual ~VParamInfoVisitor();

    virtual void visitAddressVParamInfo(const BaseAddressParamInfo& info);
    virtual void visitAlphaColorParamInfo(const AlphaColorParamInfo& info);
    virtual void visitBoolVParamInfo(const BoolParamInfo& info);
    virtual void visitVParamInfo(const VParamInfo& info);
    virtual void visitTimeVParamInfo(const TimeParamInfo& info);
    virtual void visitDateOnlyVParamInfo(const DateOnlyParamInfo& info);
    virtual void visitDoubleVParamInfo(const DoubleParamInfo& info);
    virtual void visitIntegerVParamInfo(const IntegerParamInfo& info);
    virtual void visitUnsignedIntegerVParamInfo(const UnsignedIntegerParamInfo& info);
    virtual void visitStringVParamInfo(const StringParamInfo& info);
    virtual void visitDurationVParamInfo(const BaseDurationParamInfo& info);
    virtual void visitVersionVParamInfo(const VersionParamInfo& info);
    virtual void visitVersionAndBuildVParamInfo(const VersionAndBuildParamInfo& info);
    virtual void visitEnumVParamInfo(const EnumParamInfo& info);
    virtual void visitRawBufferParamInfo(const RawBufferParamInfo& info);

    // Calls `operation` (the info's own visit) with the info, for example
    // `visitor.visit(*this, &VParamInfoVisitor::visitTimeVParamInfo)` in TimeParamInfo::accept.
    template <class I>
    void visit(const I& info, void (VParamInfoVisitor::*operation)(const I&)) {
        Visited visited{&info, &info, nullptr, nullptr, m_pVisited};
        if constexpr (std::is_base_of_v<IntegerParamInfo, I>) {
            visited.asInteger = &info;
        }
        if constexpr (std::is_base_of_v<VersionParamInfo, I>) {
            visited.asVersion = &info;
        }
        const Scope scope(*this, visited);
        (this->*operation)(info);
    }

protected:
    VParamInfoVisitor() = default;
    // A copy is not inside a visit of the original.
    VParamInfoVisitor(const VParamInfoVisitor&) noexcept {}
    VParamInfoVisitor& operator=(const VParamInfoVisitor&) noexcept { return *this; }

private:
    struct Visited {
        const void* object;
        const VParamInfo* general;
        const IntegerParamInfo* asInteger;
        const VersionParamInfo* asVersion;
        const Visited* outer;
    };
    class Scope {
    public:
        Scope(VParamInfoVisitor& visitor, const Visited& visited) : m_visitor(visitor) {
            m_visitor.m_pVisited = &visited;
        }
        ~Scope() { m_visitor.m_pVisited = m_visitor.m_pVisited->outer; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        VParamInfoVisitor& m_visitor;
    };

    const Visited* frameOf(const void* object) const;
    void visitGeneralOf(const void* object);
    void visitIntegerOf(const void* object);

    const Visited* m_pVisited = nullptr;
};
