#pragma once

#include "Utils/Model/VParam/BaseIntegerParam.h"
#include "Utils/Model/VParam/TParam.h"

class IntegerFormatter;
class IntegerParamInfo;

// A signed 32-bit integer parameter, with the range, initial value and formatter of its
// IntegerParamInfo (derived infos may change all three).
class IntegerParam : public TEParam<int>, public BaseIntegerParam {
public:
    // A value outside the info's range is reported and clipped into it.
    IntegerParam(const IntegerParamInfo& info, std::int32_t value);
    IntegerParam(const IntegerParam& other) = default;
    ~IntegerParam() override;
    // assign with notification, then value and empty state are copied directly.
    IntegerParam& operator=(const IntegerParam& other) = default;
    // setValue with notification.
    IntegerParam& operator=(std::int32_t value);

    const IntegerParamInfo& getIntegerParamInfo() const;

    std::unique_ptr<VParam> clone() const override;
    // The empty text when empty, else the formatter's text.
    InternationalString toString() const override;
    // Parses with the formatter and enforces the range; returns whether the value changed.
    bool fromString(const char16_t* text) override;
    int getMaxFieldLength() const override;
    bool resetToInitialValue() override;
    using VParam::accept;
    void accept(VParamVisitor& visitor) override;

    bool isValid(const int& value) const override;
    // Raises IntegerRangeException for a value outside [getMin(), getMax()].
    void validateValue(const int& value) const override;
    virtual std::int32_t getMin() const;
    virtual std::int32_t getMax() const;
    virtual const IntegerFormatter& getFormatter() const;

    std::int32_t getValueAsLong() const override { return getValue(); }

    // Through IntegerFormatter::DefaultFormatter (0 for a null text; the same exceptions).
    static std::int32_t intFromString(const char16_t* text);
    static InternationalString stringFromInt(std::int32_t value);
    // The shared info of integers that belong to no class schema: id 10, initial value 0,
    // no texts, configuration, the whole 32-bit range, the default formatter.
    static const IntegerParamInfo& getUnassociatedIntegerParamInfo();
};
