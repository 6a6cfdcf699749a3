#pragma once

#include <cstdint>
#include <memory>

#include "Utils/Model/VParam/BaseIntegerParam.h"
#include "Utils/Model/VParam/TParam.h"
#include "Utils/Model/VParam/VParamInfo.h"

// Limits and initial value of an unsigned 32-bit parameter.
class UnsignedIntegerParamInfo : public VParamInfo {
public:
    UnsignedIntegerParamInfo(std::uint16_t id, std::uint32_t initialValue, int nameId, int descriptionId,
                             const char16_t* serializationName, bool isStatus, bool isReadOnly, std::uint32_t minValue,
                             std::uint32_t maxValue);
    UnsignedIntegerParamInfo(std::uint16_t id, std::uint32_t initialValue, int nameId, int descriptionId,
                             const char16_t* serializationName, std::uint32_t attributes, std::uint32_t minValue,
                             std::uint32_t maxValue);
    UnsignedIntegerParamInfo(const UnsignedIntegerParamInfo&) = default;
    ~UnsignedIntegerParamInfo() override = default;

    virtual std::uint32_t getMin() const { return m_minValue; }
    virtual std::uint32_t getMax() const { return m_maxValue; }
    std::uint32_t getInitialValue() const { return m_initialValue; }
    std::uint32_t clipValue(std::uint32_t value) const;

    std::unique_ptr<VParamInfo> clone() const override;
    // The digits; for a maximum of at most 9 only the digits from the minimum to the maximum.
    std::unique_ptr<CharValidator> createValidator() const override;
    void accept(VParamInfoVisitor& visitor) const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    UnsignedIntegerParamInfo(const char* typeName, std::uint16_t id, std::uint32_t initialValue, int nameId,
                             int descriptionId, const char16_t* serializationName, bool isStatus, bool isReadOnly,
                             std::uint32_t minValue, std::uint32_t maxValue);
    std::unique_ptr<VParam> createInitialParam() const override;

private:
    void checkLimits() const;

    std::uint32_t m_minValue;
    std::uint32_t m_maxValue;
    std::uint32_t m_initialValue;
};

// An unsigned 32-bit value with limits (a serial number, a counter). Its text is plain
// decimal digits: a minus sign and numbers beyond 4294967295 are refused, never wrapped.
class UnsignedIntegerParam : public TEParam<unsigned int>, public BaseIntegerParam {
public:
    // A value outside the limits is reported and clipped.
    UnsignedIntegerParam(const UnsignedIntegerParamInfo& info, std::uint32_t value);
    UnsignedIntegerParam(const UnsignedIntegerParam& other) = default;
    ~UnsignedIntegerParam() override = default;
    UnsignedIntegerParam& operator=(const UnsignedIntegerParam& other) = default;
    UnsignedIntegerParam& operator=(std::uint32_t value);

    using VParam::operator==;
    bool operator==(const UnsignedIntegerParam& other) const { return TEParamEQ::operator==(other); }
    using TEParam<unsigned int>::operator<;

    InternationalString toString() const override;
    std::unique_ptr<VParam> clone() const override;
    bool fromString(const char16_t* text) override;
    int getMaxFieldLength() const override { return 10; }
    bool resetToInitialValue() override;
    using VParam::accept;
    void accept(VParamVisitor& visitor) override;
    bool isValid(const unsigned int& value) const override;
    void validateValue(const unsigned int& value) const override;
    virtual std::uint32_t getMin() const;
    virtual std::uint32_t getMax() const;
    std::int32_t getValueAsLong() const override { return static_cast<std::int32_t>(getValue()); }

    // Digits, white space and "-" only (else FormatException); the empty text is 0; the
    // leading number is read. A minus sign or a number beyond 32 bits raises
    // UnsignedIntegerRangeException.
    static std::uint32_t unsignedIntFromString(const char16_t* text, bool unused = true);
    static InternationalString stringFromUnsignedInt(std::uint32_t value);
    static const UnsignedIntegerParamInfo& getUnassociatedUnsignedIntegerParamInfo();

private:
    const UnsignedIntegerParamInfo& unsignedInfo() const;
};
