#pragma once

#include "Utils/Model/VParam/VParamInfo.h"

#include <cstdint>

class IntegerFormatter;

// The description of a signed 32-bit integer parameter: range, initial value and the
// formatter that converts it to and from text (not owned; it must outlive the info).
class IntegerParamInfo : public VParamInfo {
public:
    IntegerParamInfo(std::uint16_t id, std::int32_t initialValue, int nameId, int descriptionId,
                     const char16_t* serializationName, bool isStatus, bool isReadOnly, std::int32_t minValue,
                     std::int32_t maxValue, const IntegerFormatter* formatter = nullptr);
    IntegerParamInfo(std::uint16_t id, std::int32_t initialValue, int nameId, int descriptionId,
                     const char16_t* serializationName, std::uint32_t attributes, std::int32_t minValue,
                     std::int32_t maxValue, const IntegerFormatter* formatter = nullptr);
    IntegerParamInfo(const IntegerParamInfo& other) = default;
    IntegerParamInfo(IntegerParamInfo&& other) = default;
    ~IntegerParamInfo() override;

    // The given formatter, else IntegerFormatter::DefaultFormatter.
    virtual const IntegerFormatter& getFormatter() const;
    virtual std::int32_t getMin() const { return m_minValue; }
    virtual std::int32_t getMax() const { return m_maxValue; }
    std::int32_t getInitialValue() const { return m_initialValue; }
    // The value moved into [getMin(), getMax()].
    std::int32_t clipValue(std::int32_t value) const;

    std::unique_ptr<VParamInfo> clone() const override;
    // The digits of the range ("0123456789", cut to the range for single digits) and "-"
    // when negative values are allowed.
    std::unique_ptr<CharValidator> createValidator() const override;
    void accept(VParamInfoVisitor& visitor) const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    IntegerParamInfo(const char* typeName, std::uint16_t id, std::int32_t initialValue, int nameId, int descriptionId,
                     const char16_t* serializationName, bool isStatus, bool isReadOnly, std::int32_t minValue,
                     std::int32_t maxValue, const IntegerFormatter* formatter = nullptr);
    IntegerParamInfo(const char* typeName, std::uint16_t id, std::int32_t initialValue, int nameId, int descriptionId,
                     const char16_t* serializationName, std::uint32_t attributes, std::int32_t minValue,
                     std::int32_t maxValue, const IntegerFormatter* formatter = nullptr);

    std::unique_ptr<VParam> createInitialParam() const override;

private:
    void checkInvariants() const;

    const IntegerFormatter* m_pFormatter;
    std::int32_t m_minValue;
    std::int32_t m_maxValue;
    std::int32_t m_initialValue;
};
