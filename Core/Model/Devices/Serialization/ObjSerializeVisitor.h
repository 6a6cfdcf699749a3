#pragma once

#include "Utils/Model/Base/VParamKey.h"
#include "Utils/Model/VParam/AbstractParamVisitor.h"
#include "Utils/Model/VParam/VParamVisitor.h"

#include <memory>

class AbstractParam;
class SendStream;

// Writes the size and value of one object record (the key is already written) for any
// parameter kind: plain values by kind, arrays and nested objects as the records of their
// parts. The value is built in a scratch stream first; the output gets the size and the
// value only when the value was written whole and its size fits 16 bits, so that a failed
// or oversized value never leaves a partial record behind.
class SerializeVisitor : public AbstractParamVisitor, public VParamVisitor {
public:
    SerializeVisitor(SendStream& out, const AbstractParam* mainParam, const VParamKey& key);
    ~SerializeVisitor() override;
    SerializeVisitor(const SerializeVisitor&) = delete;
    SerializeVisitor& operator=(const SerializeVisitor&) = delete;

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

    // Whether the value and all its parts were written.
    bool wasSuccessful() const { return m_success; }
    // Whether a size and value went to the output: an array or object whose parts were
    // not all written still goes out with the parts that were.
    bool wasWritten() const { return m_written; }

protected:
    // The key of a container's records: the record key when set, else the parameter's id.
    VParamKey getKey(const AbstractParam& param) const;
    const AbstractParam& getMainParam(const AbstractParam& param) const;

private:
    // The scratch stream's bytes, after their 16-bit size, go to the output.
    void flushScratch();

    SendStream& m_out;
    std::unique_ptr<SendStream> m_scratch;
    bool m_success = false;
    bool m_written = false;
    const AbstractParam* m_pMainParam;
    VParamKey m_key;
};
