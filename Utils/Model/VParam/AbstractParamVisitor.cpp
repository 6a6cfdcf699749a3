#include "Utils/Model/VParam/AbstractParamVisitor.h"

#include "Utils/Model/VParam/AbstractParam.h"
#include "Utils/Model/VParam/VParam.h"

AbstractParamVisitor::~AbstractParamVisitor() = default;

void AbstractParamVisitor::visitAbstractParam(AbstractParam&) {}

void AbstractParamVisitor::visitVParameter(VParam& param) { visitAbstractParam(param); }

void AbstractParamVisitor::visitArrayParam(ArrayParam& param) { visitGeneralOf(&param); }

void AbstractParamVisitor::visitParamObject(ParamObject& param) { visitGeneralOf(&param); }

void AbstractParamVisitor::visitGeneralOf(const void* object) {
    // Only the container being visited through `visit` is known as an AbstractParam; a
    // direct call of a specific visit has nothing more general to fall back to.
    if (m_pVisited != nullptr && m_pVisited->object == object) {
        visitAbstractParam(*m_pVisited->general);
    }
}
