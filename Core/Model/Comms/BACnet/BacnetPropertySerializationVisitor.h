#pragma once

#include "Utils/Model/VParam/AbstractParamVisitor.h"
#include "Utils/Model/VParam/VParamVisitor.h"

#include <cstdint>

class SendStream;

// Writes a parameter as the value of a BACnet property: each kind of parameter as the
// application-tagged value that carries it, an array whole, by its size or by one
// element. Kinds that BACnet has no form for write nothing and are reported.
class BacnetPropertySerializationVisitor : public VParamVisitor, public AbstractParamVisitor {
public:
    // The array index of a request without one: the whole value.
    static constexpr std::int32_t kWholeValue = -1;
    // The array index that asks for the number of elements.
    static constexpr std::int32_t kElementCount = 0;

    // arrayIndex: kWholeValue, kElementCount or n >= 1 for element n.
    BacnetPropertySerializationVisitor(SendStream& stream, std::int32_t arrayIndex)
        : m_stream(stream), m_arrayIndex(arrayIndex) {}

    // VParamVisitor
    void visitVParam(VParam& param) override;
    void visitBoolParam(BoolParam& param) override;
    void visitBitVectorParam(BitVectorParam& param) override;
    void visitDateOnlyParam(DateOnlyParam& param) override;
    void visitDoubleParam(DoubleParam& param) override;
    void visitIntegerParam(IntegerParam& param) override;
    void visitUnsignedIntegerParam(UnsignedIntegerParam& param) override;
    void visitDurationParam(BaseDurationParam& param) override;
    void visitEnumParam(EnumParam& param) override;
    void visitIpAddressParam(IPAddressParam& param) override;
    void visitStringParam(StringParam& param) override;
    void visitTimeOfDayParam(TimeOfDayParam& param) override;
    void visitVersionParam(VersionParam& param) override;

    // AbstractParamVisitor
    void visitAbstractParam(AbstractParam& param) override;
    void visitVParameter(VParam& param) override;
    void visitArrayParam(ArrayParam& param) override;

private:
    // One element of an array, by its typed visit; an element that is no single value
    // cannot be written.
    void writeElement(AbstractParam& element);

    SendStream& m_stream;
    std::int32_t m_arrayIndex;
};
