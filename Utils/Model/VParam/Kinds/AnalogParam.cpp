#include "Utils/Model/VParam/Kinds/AnalogParam.h"

#include <cmath>

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Units/UnitsFormatter.h"
#include "Utils/Model/Units/UnitsManager.h"
#include "Utils/Model/VParam/Kinds/AnalogParamInfo.h"

namespace {
// Beyond 2^53 a double holds only whole numbers: there is nothing left to round.
constexpr double kLargestRoundable = 9007199254740992.0;
}  // namespace

AnalogParam::AnalogParam(const AnalogParamInfo& info, double value) : DoubleParam(info, value) {
    // The base stored the value as given: its construction cannot reach this rounding.
    storeValue(toValue(getValue()));
}

const AnalogParamInfo& AnalogParam::analogInfo() const {
    // The constructor takes only analog infos.
    return static_cast<const AnalogParamInfo&>(getVParamInfo());
}

const ScaledDimension& AnalogParam::getDimension() const { return analogInfo().getDimension(); }

std::int64_t AnalogParam::getScaling() const { return analogInfo().getScaling(); }

double AnalogParam::roundToScaling(double value, std::int64_t scaling) {
    if (scaling <= 1) {
        return value;
    }
    const double steps = static_cast<double>(scaling);
    const double product = steps * value;
    if (!std::isfinite(product) || std::fabs(product) >= kLargestRoundable) {
        return value;
    }
    const double whole = std::trunc(product >= 0.0 ? product + 0.5 : product - 0.5);
    return whole / steps;
}

double AnalogParam::toValue(double value) const { return roundToScaling(value, getScaling()); }

InternationalString AnalogParam::toString() const {
    if (isEmpty()) {
        return {};
    }
    if (getDimension().getDimension() == DimensionLess) {
        return DoubleParam::toString();
    }
    return stringFromAnalogValue(getValue(), getDimension());
}

std::unique_ptr<VParam> AnalogParam::clone() const { return std::make_unique<AnalogParam>(*this); }

InternationalString AnalogParam::stringFromAnalogValue(double value, const ScaledDimension& dimension) {
    const UnitsManager& units = UnitsManager::getReference();
    InternationalString text = units.getFormatter(dimension).toString(value);
    const std::uint32_t unitId = units.getStringId(dimension);
    if (unitId != 0) {
        text += u" ";
        text += loadStringFromResourceId(static_cast<std::int32_t>(unitId));
    }
    return text;
}

FlooredAnalogParam::FlooredAnalogParam(const FlooredAnalogParamInfo& info, double value) : AnalogParam(info, value) {
    storeValue(toValue(getValue()));
}

double FlooredAnalogParam::toValue(double value) const { return value < 0.0 ? 0.0 : AnalogParam::toValue(value); }

InternationalString FlooredAnalogParam::toString() const {
    if (isEmpty()) {
        const auto* info = dynamic_cast<const FlooredAnalogParamInfo*>(&getVParamInfo());
        if (info != nullptr && info->getEmptyValCaptionId() != 0) {
            return loadStringFromResourceId(info->getEmptyValCaptionId());
        }
    }
    return AnalogParam::toString();
}

std::unique_ptr<VParam> FlooredAnalogParam::clone() const { return std::make_unique<FlooredAnalogParam>(*this); }
