#pragma once

#include <cstdint>

#include "Utils/Model/VParam/Formatters/DoubleFormatter.h"

class UnitsConverter;

// A double formatter that converts between the standard units in which values are kept
// and the units of one system of units, and names those units. Converters that make
// numbers smaller (%/ft, dB/ft) get as many more decimals as keep the standard form's
// precision; the tolerance of range checks stays that of the standard form.
class UnitsFormatter : public DoubleFormatter {
public:
    // With a converter, the units text is the converter's.
    UnitsFormatter(int stdDecimalPointCount, std::uint32_t unitsStringId, const UnitsConverter* converter);
    ~UnitsFormatter() override = default;

    InternationalString toString(double value) const override;
    double fromString(const char16_t* text) const override;
    int getMaxFieldLength() const override;

    const UnitsConverter* getConverter() const { return m_pConverter; }
    int getDecimalPointCountForStandardUnits() const { return m_stdDecimalPointCount; }
    std::uint32_t getUnitsStringId() const { return m_unitsStringId; }
    // 10 to the power of the standard decimal point count.
    std::int64_t getScaling() const;

protected:
    void setUnitsStringId(std::uint32_t unitsStringId) { m_unitsStringId = unitsStringId; }

private:
    int m_stdDecimalPointCount;
    std::uint32_t m_unitsStringId;
    const UnitsConverter* m_pConverter;
};
