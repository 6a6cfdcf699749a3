#pragma once

class AbstractParam;
class VParam;
class ArrayParam;
class ParamObject;

// Double dispatch over parameters and the containers made of parameters. Every specific
// visit falls back to visitAbstractParam, which does nothing, so a visitor overrides only
// the kinds it handles.
//
// Parameter classes call their own visit through `visit` (not directly): it remembers the
// parameter as an AbstractParam, which lets the default of a specific visit reach the
// general one without this header knowing the container classes.
class AbstractParamVisitor {
public:
    virtual ~AbstractParamVisitor();

    virtual void visitAbstractParam(AbstractParam& param);
    virtual void visitVParameter(VParam& param);
    virtual void visitArrayParam(ArrayParam& param);
    virtual void visitParamObject(ParamObject& param);

    // Calls `operation` (the parameter's own visit) with the parameter, for example
    // `visitor.visit(*this, &AbstractParamVisitor::visitArrayParam)` in ArrayParam::accept.
    template <class P>
    void visit(P& param, void (AbstractParamVisitor::*operation)(P&)) {
        const Visited visited{&param, &param, m_pVisited};
        const Scope scope(*this, visited);
        (this->*operation)(param);
    }

protected:
    AbstractParamVisitor() = default;
    // A copy is not inside a visit of the original.
    AbstractParamVisitor(const AbstractParamVisitor&) noexcept {}
    AbstractParamVisitor& operator=(const AbstractParamVisitor&) noexcept { return *this; }

private:
    struct Visited {
        const void* object;
        AbstractParam* general;
        const Visited* outer;
    };
    class Scope {
    public:
        Scope(AbstractParamVisitor& visitor, const Visited& visited) : m_visitor(visitor) {
            m_visitor.m_pVisited = &visited;
        }
        ~Scope() { m_visitor.m_pVisited = m_visitor.m_pVisited->outer; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        AbstractParamVisitor& m_visitor;
    };

    void visitGeneralOf(const void* object);

    const Visited* m_pVisited = nullptr;
};
