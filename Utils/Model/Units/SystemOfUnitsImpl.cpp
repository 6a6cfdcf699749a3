#include "Utils/Model/Units/SystemOfUnitsImpl.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/ParamTexts.h"

namespace {
// The formatters both systems share: dimension, units text, standard decimal counts.
struct CommonFormatters {
    Dimension dimension;
    std::uint32_t unitsStringId;
    std::initializer_list<int> counts;
};
}  // namespace

SystemOfUnitsImpl::SystemOfUnitsImpl(SystemOfUnits::Units units, std::int32_t nameStringId)
    : m_units(units), m_name(loadParamText(nameStringId)) {
    const CommonFormatters common[] = {
        {DimensionLess, 0, {3}},      {FlowRate, 554, {1, 2, 0}}, {PercentFlow, 775, {0, 2}},
        {Percent, 775, {1}},          {Humidity, 22072, {0}},     {PercentVolume, 772, {1, 2}},
        {PercentLFL, 773, {0}},       {PartsPerMillion, 774, {0, 1}}, {PartsPerBillion, 814, {0, 1}},
        {NotificationRatio, 1828, {2}}, {QTERatio, 1830, {0}},    {PressurePercent, 775, {2}},
        {Pressure, 0, {2}},           {ObscurationRate, 1860, {1}}, {Voltage, 1861, {1}},
        {Current, 1862, {1}},
    };
    for (const CommonFormatters& entry : common) {
        for (int count : entry.counts) {
            addFormatter(entry.dimension, entry.unitsStringId, count);
        }
    }
}

SystemOfUnitsImpl::~SystemOfUnitsImpl() = default;

std::size_t SystemOfUnitsImpl::slot(Dimension dimension) {
    if (dimension < DimensionLess || dimension > DimensionMax) {
        throw std::out_of_range("invalid map<K, T> key");
    }
    return static_cast<std::size_t>(dimension);
}

void SystemOfUnitsImpl::addFormatter(Dimension dimension, std::uint32_t unitsStringId, int stdDecimalPointCount,
                                     std::unique_ptr<UnitsConverter> converter) {
    std::unique_ptr<UnitsConverter>& current = m_converters[slot(dimension)];
    if (converter) {
        if (current) {
            m_retiredConverters.push_back(std::move(current));
        }
        current = std::move(converter);
    }
    FormatterList& list = m_formatters[dimension];
    const auto same = std::find_if(list.begin(), list.end(), [stdDecimalPointCount](const auto& f) {
        return f->getDecimalPointCountForStandardUnits() == stdDecimalPointCount;
    });
    if (same != list.end()) {
        VAssertDoAssertion(u"SystemOfUnitsImpl::addFormatter", __LINE__, "false");
        m_retiredFormatters.push_back(std::move(*same));
        list.erase(same);
    }
    list.push_back(std::make_unique<UnitsFormatter>(stdDecimalPointCount, unitsStringId, current.get()));
}

SystemOfUnitsImpl::FormatterList& SystemOfUnitsImpl::listFor(Dimension dimension) {
    auto it = m_formatters.find(dimension);
    if (it == m_formatters.end()) {
        it = m_formatters.find(getUnderlyingDimensionOf(dimension));
    }
    if (it == m_formatters.end()) {
        VAssertDoAssertion(u"SystemOfUnitsImpl::getFormatter", __LINE__, "false");
        it = m_formatters.find(DimensionLess);
    }
    return it->second;
}

const UnitsFormatter& SystemOfUnitsImpl::getFormatter(Dimension dimension, int stdDecimalPointCount) {
    (void)slot(dimension);
    FormatterList& list = listFor(dimension);
    if (list.empty()) {
        VAssertDoAssertion(u"SystemOfUnitsImpl::getFormatter", __LINE__, "!it->second.empty()");
        list.push_back(std::make_unique<UnitsFormatter>(3, 0, nullptr));
    }
    if (stdDecimalPointCount == -1) {
        return *list.front();
    }
    for (const auto& f : list) {
        if (f->getDecimalPointCountForStandardUnits() == stdDecimalPointCount) {
            return *f;
        }
    }
    // A count not asked for before: a new formatter on the converter of the dimension
    // itself or, for a deprecated one, of its underlying dimension.
    const Dimension used = m_formatters.count(dimension) != 0 ? dimension : getUnderlyingDimensionOf(dimension);
    list.push_back(std::make_unique<UnitsFormatter>(stdDecimalPointCount, list.front()->getUnitsStringId(),
                                                    m_converters[slot(used)].get()));
    return *list.back();
}

std::uint32_t SystemOfUnitsImpl::getStringId(Dimension dimension) { return getFormatter(dimension, -1).getUnitsStringId(); }

const UnitsConverter& SystemOfUnitsImpl::getConverter(Dimension dimension) const {
    const auto& converter = m_converters[slot(dimension)];
    if (converter) {
        return *converter;
    }
    return m_nullConverter;
}

MetricUnits::MetricUnits() : SystemOfUnitsImpl(SystemOfUnits::Metric, 33006) {
    addFormatter(PseudoLinearObscuration, 0, 3, std::make_unique<MetricLinearObscurationConverter>());
    addFormatter(PseudoLinearObscuration, 0, 4);
    addFormatter(ZobePseudoLinearObscuration, 234, 2);
    addFormatter(DBObscuration, 379, 2);
    addFormatter(Temperature, 232, 0);
    addFormatter(Temperature, 232, 1);
    addFormatter(Length, 1844, 0);
}

ImperialUnits::ImperialUnits() : SystemOfUnitsImpl(SystemOfUnits::Imperial, 33005) {
    addFormatter(PseudoLinearObscuration, 0, 3, std::make_unique<ImperialLinearObscurationConverter>());
    addFormatter(PseudoLinearObscuration, 0, 4);
    addFormatter(ZobePseudoLinearObscuration, 0, 2, std::make_unique<ZobeImperialLinearObscurationConverter>());
    addFormatter(DBObscuration, 0, 2, std::make_unique<ImperialDBObscurationConverter>());
    addFormatter(Temperature, 0, 0, std::make_unique<ImperialTemperatureConverter>());
    addFormatter(Temperature, 0, 1);
    addFormatter(Length, 0, 0, std::make_unique<ImperialLengthFormatter>());
}

DimensionalQuantity::DimensionalQuantity(Dimension dimension, std::int32_t nameStringId)
    : m_dimension(dimension), m_name(loadParamText(nameStringId)) {}
