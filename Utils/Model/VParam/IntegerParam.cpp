#include "Utils/Model/VParam/IntegerParam.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Formatters/IntegerFormatter.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/RangeExceptions.h"
#include "Utils/Model/VParam/VParamVisitor.h"

#include <limits>

IntegerParam::IntegerParam(const IntegerParamInfo& info, std::int32_t value) : TEParam<int>(info, value) {
    if (!isValid(value)) {
        VAssertDoAssertion(u"IntegerParam::IntegerParam", __LINE__, "false");
        storeValue(info.clipValue(value));
    }
}

IntegerParam::~IntegerParam() = default;

IntegerParam& IntegerParam::operator=(std::int32_t value) {
    setValue(value, true);
    return *this;
}

const IntegerParamInfo& IntegerParam::getIntegerParamInfo() const {
    // The constructor takes only integer infos.
    return static_cast<const IntegerParamInfo&>(getVParamInfo());
}

std::unique_ptr<VParam> IntegerParam::clone() const { return std::make_unique<IntegerParam>(*this); }

InternationalString IntegerParam::toString() const {
    if (isEmpty()) {
        return {};
    }
    return getFormatter().toString(getValue());
}

bool IntegerParam::fromString(const char16_t* text) {
    const IntegerFormatter& formatter = getFormatter();
    std::int32_t value = 0;
    try {
        value = formatter.fromString(text);
    } catch (const IntegerRangeException&) {
        // Beyond 32 bits: report this parameter's range with the text as typed.
        throw markThrowPoint(IntegerRangeException(&getVParamInfo(), formatter, getMin(), getMax(),
                                                   InternationalString(text)),
                             u"IntegerParam", 91);
    }
    if (getMin() <= value && value <= getMax()) {
        return setValue(value, true);
    }
    throw markThrowPoint(IntegerRangeException(&getVParamInfo(), formatter, getMin(), getMax(), value), u"IntegerParam",
                         97);
}

int IntegerParam::getMaxFieldLength() const { return getFormatter().getMaxFieldLength(); }

bool IntegerParam::resetToInitialValue() { return setValue(getIntegerParamInfo().getInitialValue(), true); }

void IntegerParam::accept(VParamVisitor& visitor) { visitor.visit(*this, &VParamVisitor::visitIntegerParam); }

bool IntegerParam::isValid(const int& value) const { return getMin() <= value && value <= getMax(); }

void IntegerParam::validateValue(const int& value) const {
    if (!isValid(value)) {
        throw markThrowPoint(IntegerRangeException(&getVParamInfo(), getFormatter(), getMin(), getMax(), value),
                             u"IntegerParam", 143);
    }
}

std::int32_t IntegerParam::getMin() const { return getIntegerParamInfo().getMin(); }

std::int32_t IntegerParam::getMax() const { return getIntegerParamInfo().getMax(); }

const IntegerFormatter& IntegerParam::getFormatter() const { return getIntegerParamInfo().getFormatter(); }

std::int32_t IntegerParam::intFromString(const char16_t* text) {
    return IntegerFormatter::DefaultFormatter.fromString(text);
}

InternationalString IntegerParam::stringFromInt(std::int32_t value) {
    return IntegerFormatter::DefaultFormatter.toString(value);
}

const IntegerParamInfo& IntegerParam::getUnassociatedIntegerParamInfo() {
    static const IntegerParamInfo s_unassociatedIntegerParamInfo(10, 0, 0, 0, nullptr, false, false,
                                                                 std::numeric_limits<std::int32_t>::min(),
                                                                 std::numeric_limits<std::int32_t>::max());
    return s_unassociatedIntegerParamInfo;
}
