#include "Utils/Model/Units/UnitsFormatter.h"

#include <algorithm>
#include <cmath>

#include "Utils/Model/Units/UnitsConverter.h"

namespace {
int displayDecimals(int stdDecimalPointCount, const UnitsConverter* converter) {
    if (converter == nullptr) {
        return stdDecimalPointCount;
    }
    const double x = converter->fromStandardUnits(1.0);
    if (x > 0 && x <= 0.999) {
        return stdDecimalPointCount - static_cast<int>(std::floor(std::log10(x)));
    }
    return stdDecimalPointCount;
}
}  // namespace

UnitsFormatter::UnitsFormatter(int stdDecimalPointCount, std::uint32_t unitsStringId, const UnitsConverter* converter)
    : DoubleFormatter(displayDecimals(stdDecimalPointCount, converter)),
      m_stdDecimalPointCount(stdDecimalPointCount),
      m_unitsStringId(converter != nullptr ? converter->getUnitsStringId() : unitsStringId),
      m_pConverter(converter) {
    if (getDecimalPointCount() != stdDecimalPointCount) {
        setRoundingError(getRoundingErrorForDecimalPoint(stdDecimalPointCount));
    }
}

InternationalString UnitsFormatter::toString(double value) const {
    return DoubleFormatter::toString(m_pConverter != nullptr ? m_pConverter->fromStandardUnits(value) : value);
}

double UnitsFormatter::fromString(const char16_t* text) const {
    const double shown = DoubleFormatter::fromString(text);
    return m_pConverter != nullptr ? m_pConverter->toStandardUnits(shown) : shown;
}

int UnitsFormatter::getMaxFieldLength() const { return std::max(DoubleFormatter::getMaxFieldLength(), 6); }

std::int64_t UnitsFormatter::getScaling() const {
    return std::llround(1.0 / getValueForDecimalPoint(m_stdDecimalPointCount));
}
