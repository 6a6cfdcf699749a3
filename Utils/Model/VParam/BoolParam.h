#pragma once

#include "Utils/Model/VParam/TParam.h"

class BoolParamInfo;

// A boolean value, shown with its info's texts ("On"/"Off" by default).
class BoolParam : public TEParam<bool> {
public:
    BoolParam(const BoolParamInfo& info, bool value);
    BoolParam(const BoolParam& other) = default;
    BoolParam(BoolParam&& other) : BoolParam(static_cast<const BoolParam&>(other)) {}
    BoolParam& operator=(const BoolParam& other) = default;
    // setValue with notification.
    BoolParam& operator=(bool value);

    const BoolParamInfo& getBoolParamInfo() const;

    std::unique_ptr<VParam> clone() const override;
    // The empty text when empty, else the info formatter's text.
    InternationalString toString() const override;
    // The true text, "true" or "1" set true; the false text, "false", "0" or the empty text
    // set false (ignoring case); any other text raises EnumRangeException.
    bool fromString(const char16_t* text) override;
    int getMaxFieldLength() const override { return 0; }
    bool resetToInitialValue() override;
    using VParam::accept;
    void accept(VParamVisitor& visitor) override;

    // The shared info of booleans that belong to no class schema: id 12, initial value
    // false, no texts, configuration, default formatter 0.
    static const BoolParamInfo& getUnassociatedBoolParamInfo();
    static InternationalString stringFromBool(bool value);
    static bool boolFromString(const char16_t* text);
};
