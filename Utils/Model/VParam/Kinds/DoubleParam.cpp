#include "Utils/Model/VParam/Kinds/DoubleParam.h"

#include <cmath>
#include <limits>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Formatters/DoubleFormatter.h"
#include "Utils/Model/VParam/Kinds/DoubleParamInfo.h"
#include "Utils/Model/VParam/RangeExceptions.h"
#include "Utils/Model/VParam/SameKindCast.h"
#include "Utils/Model/VParam/VParamVisitor.h"

DoubleParam::DoubleParam(const DoubleParamInfo& info, double value) : TEParam<double>(info, value) {
    if (!isValid(value)) {
        VAssertDoAssertion(u"DoubleParam::DoubleParam", __LINE__, "false");
        storeValue(info.clipValue(value));
    }
}

DoubleParam::DoubleParam(const DoubleParam& other) = default;

DoubleParam& DoubleParam::operator=(const DoubleParam& other) {
    TEParam<double>::operator=(other);
    return *this;
}

DoubleParam& DoubleParam::operator=(double value) {
    (void)setValue(value, true);
    return *this;
}

const DoubleParamInfo& DoubleParam::doubleInfo() const {
    // The constructor takes only double infos.
    return static_cast<const DoubleParamInfo&>(getVParamInfo());
}

const DoubleFormatter& DoubleParam::getFormatter() const { return doubleInfo().getFormatter(); }

double DoubleParam::getMin() const { return doubleInfo().getMin(); }

double DoubleParam::getMax() const { return doubleInfo().getMax(); }

InternationalString DoubleParam::toString() const { return getFormatter().toString(getValue()); }

std::unique_ptr<VParam> DoubleParam::clone() const { return std::make_unique<DoubleParam>(*this); }

bool DoubleParam::operator==(const VParam& other) const {
    const auto* rhs = sameKindCast<DoubleParam>(*this, other);
    return rhs != nullptr && *this == *rhs;
}

bool DoubleParam::operator==(const DoubleParam& other) const {
    if (isEmpty() || other.isEmpty()) {
        return isEmpty() && other.isEmpty();
    }
    return std::fabs(getValue() - other.getValue()) <= kEqualityTolerance;
}

bool DoubleParam::operator==(double value) const {
    return !isEmpty() && std::fabs(getValue() - toValue(value)) <= kEqualityTolerance;
}

bool DoubleParam::fromString(const char16_t* text) { return setValue(getFormatter().fromString(text), true); }

int DoubleParam::getMaxFieldLength() const { return getFormatter().getMaxFieldLength(); }

bool DoubleParam::resetToInitialValue() { return setValue(doubleInfo().getInitialValue(), true); }

void DoubleParam::accept(VParamVisitor& visitor) { visitor.visit(*this, &VParamVisitor::visitDoubleParam); }

bool DoubleParam::isValid(const double& value) const {
    if (std::isnan(value)) {
        return false;
    }
    const double r = getFormatter().getRoundingError();
    return r >= getMin() - value && r >= value - getMax();
}

void DoubleParam::validateValue(const double& value) const {
    if (!isValid(value)) {
        DoubleRangeException error(&getVParamInfo(), getFormatter(), getMin(), getMax(), value);
        error.markThrowPoint(u"DoubleParam", 172);
        throw error;
    }
}

bool DoubleParam::setValue(const double& value, bool notify) { return TEParam<double>::setValue(toValue(value), notify); }

double DoubleParam::doubleFromString(const char16_t* text) {
    if (text == nullptr) {
        return 0.0;
    }
    return DoubleFormatter::DoubleFormatterDefault.fromString(text);
}

InternationalString DoubleParam::stringFromDouble(double value) {
    return DoubleFormatter::DoubleFormatterDefault.toString(value);
}

const DoubleParamInfo& DoubleParam::getUnassociatedDoubleParamInfo() {
    static const DoubleParamInfo s_unassociatedDoubleParamInfo(11, 0.0, 0, 0, nullptr, false, false,
                                                               std::numeric_limits<double>::lowest(),
                                                               std::numeric_limits<double>::max(), nullptr);
    return s_unassociatedDoubleParamInfo;
}
