#pragma once

#include "Core/Model/Comms/BACnet/BacnetTag.h"
#include "Utils/Model/Base/VParamKey.h"
#include "Utils/Model/VParam/AbstractParamVisitor.h"
#include "Utils/Model/VParam/VParamVisitor.h"

#include <cstdint>
#include <memory>
#include <vector>

class BacnetTag;
class RecvStream;

// Reads a received BACnet property value into a parameter: each kind of parameter from
// the value that carries it, an array element by element up to a closing tag. It
// collects the keys of the parameters it changed, and the keys of the values that a
// parameter refused as out of range (reading goes on after those). With apply off the
// values are read past and no single parameter changes.
class BacnetPropertyDeserializationVisitor : public VParamVisitor, public AbstractParamVisitor {
public:
    // The context tag of values that are application tagged.
    static constexpr int kApplicationTagged = -1;

    // closingTagNumber: the closing tag that ends an array value. contextTag: the context
    // tag every value carries, or kApplicationTagged. callerKey (may be null): the full
    // key under which the visited parameter is reported.
    BacnetPropertyDeserializationVisitor(RecvStream& stream, std::uint8_t closingTagNumber,
                                         std::vector<VParamKey>& rangeErrorKeys, bool apply, int contextTag,
                                         const VParamKey* callerKey);
    BacnetPropertyDeserializationVisitor(const BacnetPropertyDeserializationVisitor& other) = default;
    BacnetPropertyDeserializationVisitor(BacnetPropertyDeserializationVisitor&& other) = default;
    BacnetPropertyDeserializationVisitor& operator=(const BacnetPropertyDeserializationVisitor&) = delete;
    ~BacnetPropertyDeserializationVisitor() override = default;

    const std::vector<VParamKey>& getChangedParams() const { return m_changedKeys; }
    bool wasUpdated() const { return m_updated; }

    // Reads the next tag, which must be the application tag of that number, or the
    // visitor's context tag when it has one; anything else is reported and raises
    // BacnetEncodingException. Read as a plain header: a value's tag needs no object.
    BacnetTagHeader readAndValidateTag(unsigned applicationTag);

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
    void visitVersionAndBuildParam(VersionAndBuildParam& param) override;

    // AbstractParamVisitor
    void visitAbstractParam(AbstractParam& param) override;
    void visitVParameter(VParam& param) override;
    void visitArrayParam(ArrayParam& param) override;

protected:
    RecvStream& stream() { return m_stream; }
    bool applies() const { return m_apply; }
    void markUpdated() { m_updated = true; }

private:
    // Stores a read value when applying and the parameter is empty or holds another one.
    template <class Param, class Value>
    void applyValue(Param& param, const Value& value);
    // The key the parameter is reported under: the caller's when it names this parameter.
    VParamKey keyOf(const AbstractParam& param) const;
    std::uint32_t readUnsigned(unsigned applicationTag);
    InternationalString readCharacterString();
    [[noreturn]] void refuseKind(const char16_t* function, std::int32_t line);

    RecvStream& m_stream;
    std::uint8_t m_closingTagNumber;
    std::vector<VParamKey>& m_rangeErrorKeys;
    std::vector<VParamKey> m_changedKeys;
    bool m_catchRangeErrors = true;
    bool m_apply;
    bool m_updated = false;
    // Set while an array element is read: the array reports it.
    bool m_readingElement = false;
    int m_contextTag;
    const VParamKey* m_callerKey;
};
