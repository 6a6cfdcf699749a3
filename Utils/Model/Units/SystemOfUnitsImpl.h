#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Utils/Model/Units/Dimension.h"
#include "Utils/Model/Units/UnitsConverter.h"
#include "Utils/Model/Units/UnitsFormatter.h"
#include "Utils/Model/Base/InternationalString.h"

// One system of units: per dimension a converter and a list of formatters, one per
// standard decimal-point count, made on demand for counts not set up in advance.
// Formatters and converters handed out stay valid as long as the system lives.
class SystemOfUnitsImpl {
public:
    virtual ~SystemOfUnitsImpl();
    SystemOfUnitsImpl(const SystemOfUnitsImpl&) = delete;
    SystemOfUnitsImpl& operator=(const SystemOfUnitsImpl&) = delete;

    // The formatter for the count (-1: the dimension's first); a dimension without
    // formatters uses its underlying dimension's, and then dimension 0's (reported).
    const UnitsFormatter& getFormatter(Dimension dimension, int stdDecimalPointCount);
    // The units text number of the dimension's first formatter.
    std::uint32_t getStringId(Dimension dimension);
    // The dimension's converter, or the null converter.
    const UnitsConverter& getConverter(Dimension dimension) const;
    const InternationalString& getName() const { return m_name; }
    SystemOfUnits::Units getUnits() const { return m_units; }

    // Used while filling. A converter given becomes the dimension's converter; formatters
    // of the dimension use it.
    void addFormatter(Dimension dimension, std::uint32_t unitsStringId, int stdDecimalPointCount,
                      std::unique_ptr<UnitsConverter> converter = nullptr);

protected:
    SystemOfUnitsImpl(SystemOfUnits::Units units, std::int32_t nameStringId);

private:
    using FormatterList = std::vector<std::unique_ptr<UnitsFormatter>>;
    std::vector<std::unique_ptr<UnitsFormatter>>& listFor(Dimension dimension);
    static std::size_t slot(Dimension dimension);

    std::array<std::unique_ptr<UnitsConverter>, DimensionMax + 1> m_converters;
    std::map<Dimension, FormatterList> m_formatters;
    // Replaced converters and formatters are kept, not destroyed: callers may hold them.
    std::vector<std::unique_ptr<UnitsConverter>> m_retiredConverters;
    FormatterList m_retiredFormatters;
    SystemOfUnits::Units m_units;
    InternationalString m_name;
    NullConverter m_nullConverter;
};

class MetricUnits : public SystemOfUnitsImpl {
public:
    MetricUnits();
};

class ImperialUnits : public SystemOfUnitsImpl {
public:
    ImperialUnits();
};

// A dimension with its display name.
class DimensionalQuantity {
public:
    DimensionalQuantity(Dimension dimension, std::int32_t nameStringId);
    Dimension getId() const { return m_dimension; }
    const InternationalString& getName() const { return m_name; }

private:
    Dimension m_dimension;
    InternationalString m_name;
};
