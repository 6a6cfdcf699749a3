#pragma once

#include "Utils/Model/VParam/AbstractParamVisitor.h"
#include "Utils/Model/VParam/VParamVisitor.h"

class RecvStream;

// Reads the value of one object record (its bytes alone, in a stream of their own) into
// the parameter that accepts it. Nested records carry full key paths, so arrays and nested
// objects read their parts against the top-level target object. A value the parameter
// refuses, or that is cut short, leaves the parameter as it was and the visit failed.
class DeserializeVisitor : public AbstractParamVisitor, public VParamVisitor {
public:
    DeserializeVisitor(RecvStream& value, ParamObject& target);
    ~DeserializeVisitor() override;
    DeserializeVisitor(const DeserializeVisitor&) = delete;
    DeserializeVisitor& operator=(const DeserializeVisitor&) = delete;

    // AbstractParamVisitor
    void visitAbstractParam(AbstractParam& param) override;
    void visitVParameter(VParam& param) override;
    void visitArrayParam(ArrayParam& param) override;
    void visitParamObject(ParamObject& param) override;

    // VParamVisitor
    void visitAddressParam(BaseAddressParam& param) override;
    void visitBoolParam(BoolParam& param) override;
    void visitVParam(VParam& param) override;
    void visitTimeParam(TimeParam& param) override;
    void visitDateOnlyParam(DateOnlyParam& param) override;
    void visitDoubleParam(DoubleParam& param) override;
    void visitIntegerParam(IntegerParam& param) override;
    void visitUnsignedIntegerParam(UnsignedIntegerParam& param) override;

    bool wasSuccessful() const { return m_success; }

private:
    // Runs a read-and-assign; a BaseException (a short value, a refused value) fails it.
    template <class ReadAndAssign>
    void attempt(ReadAndAssign&& readAndAssign);

    RecvStream& m_value;
    bool m_success = false;
    ParamObject& m_target;
};
