#include "Utils/Model/VParam/BoolParam.h"

#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/RangeExceptions.h"
#include "Utils/Model/VParam/TextCompare.h"
#include "Utils/Model/VParam/VParamVisitor.h"

BoolParam::BoolParam(const BoolParamInfo& info, bool value) : TEParam<bool>(info, value) {}

BoolParam& BoolParam::operator=(bool value) {
    setValue(value, true);
    return *this;
}

const BoolParamInfo& BoolParam::getBoolParamInfo() const {
    return static_cast<const BoolParamInfo&>(getVParamInfo());
}

std::unique_ptr<VParam> BoolParam::clone() const { return std::make_unique<BoolParam>(*this); }

InternationalString BoolParam::toString() const {
    if (isEmpty()) {
        return {};
    }
    return getBoolParamInfo().getFormatter().toString(getValue());
}

bool BoolParam::fromString(const char16_t* text) {
    const std::u16string_view value = text != nullptr ? std::u16string_view(text) : std::u16string_view();
    const BoolFormatter& formatter = getBoolParamInfo().getFormatter();
    // An empty true text (one the language library lacks) matches nothing: the empty text
    // stays a false form.
    if (equalsNonEmptyIgnoringCase(value, formatter.getTrueString()) || equalsIgnoringCase(value, u"true") ||
        equalsIgnoringCase(value, u"1")) {
        return setValue(true, true);
    }
    if (equalsIgnoringCase(value, formatter.getFalseString()) || value.empty() ||
        equalsIgnoringCase(value, u"false") || equalsIgnoringCase(value, u"0")) {
        return setValue(false, true);
    }
    const std::vector<InternationalString> allowed{formatter.getTrueString(), formatter.getFalseString()};
    throw markThrowPoint(EnumRangeException(&getVParamInfo(), allowed, InternationalString(value)), u"BoolParam", 89);
}

bool BoolParam::resetToInitialValue() { return setValue(getBoolParamInfo().getInitialValue(), true); }

void BoolParam::accept(VParamVisitor& visitor) { visitor.visit(*this, &VParamVisitor::visitBoolParam); }

const BoolParamInfo& BoolParam::getUnassociatedBoolParamInfo() {
    static const BoolParamInfo s_unassociatedBoolParamInfo(12, false, 0, 0, nullptr, false, false);
    return s_unassociatedBoolParamInfo;
}

InternationalString BoolParam::stringFromBool(bool value) {
    return getUnassociatedBoolParamInfo().getFormatter().toString(value);
}

bool BoolParam::boolFromString(const char16_t* text) {
    return getUnassociatedBoolParamInfo().getFormatter().fromString(text);
}
