#pragma once

#include <cstdint>

// Converts between the standard (metric) units in which values are stored and the units
// of one system of units. The base passes values through unchanged.
class UnitsConverter {
public:
    explicit UnitsConverter(std::uint32_t unitsStringId = 0) : m_unitsStringId(unitsStringId) {}
    virtual ~UnitsConverter() = default;

    virtual double fromStandardUnits(double value) const { return value; }
    virtual double toStandardUnits(double value) const { return value; }

    std::uint32_t getUnitsStringId() const { return m_unitsStringId; }

private:
    std::uint32_t m_unitsStringId;
};

class NullConverter : public UnitsConverter {
public:
    NullConverter() : UnitsConverter(0) {}
};

class MetricLinearObscurationConverter : public UnitsConverter {
public:
    MetricLinearObscurationConverter() : UnitsConverter(234) {}  // "%/m"
};

// %/m to %/ft. The detector families use k = 3.2, not the exact feet per metre.
class ImperialLinearObscurationConverter : public UnitsConverter {
public:
    ImperialLinearObscurationConverter() : ImperialLinearObscurationConverter(3.2) {}
    double fromStandardUnits(double value) const override { return value / m_factor; }
    double toStandardUnits(double value) const override { return value * m_factor; }
    virtual double getConversionFactor() const { return m_factor; }

protected:
    explicit ImperialLinearObscurationConverter(double factor) : UnitsConverter(233), m_factor(factor) {}  // "%/ft"

private:
    double m_factor;
};

class ZobeImperialLinearObscurationConverter : public ImperialLinearObscurationConverter {
public:
    ZobeImperialLinearObscurationConverter() : ImperialLinearObscurationConverter(3.280839895013123) {}
};

class ImperialDBObscurationConverter : public UnitsConverter {
public:
    ImperialDBObscurationConverter() : UnitsConverter(380) {}  // "dB/ft"
    double fromStandardUnits(double value) const override { return value * 0.3048; }
    double toStandardUnits(double value) const override { return value * 3.280839895013123; }
};

class ImperialTemperatureConverter : public UnitsConverter {
public:
    ImperialTemperatureConverter() : UnitsConverter(231) {}  // "F"
    double fromStandardUnits(double value) const override { return value * 1.8 + 32; }
    double toStandardUnits(double value) const override { return (value - 32) * 0.5555555555555556; }
};

// Metres to feet (a converter, despite its name).
class ImperialLengthFormatter : public UnitsConverter {
public:
    ImperialLengthFormatter() : UnitsConverter(1845) {}  // "ft"
    double fromStandardUnits(double value) const override { return value * 3.28084; }
    double toStandardUnits(double value) const override { return value / 3.28084; }
};
