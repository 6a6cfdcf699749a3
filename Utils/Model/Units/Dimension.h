#pragma once

#include <cstdint>

// What an analog value measures. The numbers are part of the interface: device-family
// libraries pass dimensions as these values. A deprecated dimension stands for its
// underlying dimension everywhere.
enum Dimension : std::int32_t {
    DimensionLess = 0,
    Temperature = 1,
    PseudoLinearObscuration = 2,
    DBObscuration = 3,
    FlowRate = 4,
    ZobePseudoLinearObscuration = 5,
    PercentVolume = 6,
    PercentLFL = 7,
    PartsPerMillion = 8,
    HiResPartsPerMillion_deprecated = 9,
    HiResPercentVolume_deprecated = 10,
    PercentFlow = 11,
    Humidity = 12,
    Percent = 13,
    NotificationRatio = 14,
    QTERatio = 15,
    FlowPercent_deprecated = 16,
    PseudoLinearObscuration2_deprecated = 17,
    Temperature2_deprecated = 18,
    PartsPerBillion = 19,
    HiResPartsPerBillion_deprecated = 20,
    PressurePercent = 21,
    Length = 22,
    FlowRate2_deprecated = 23,
    Pressure = 24,
    ObscurationRate = 25,
    Voltage = 26,
    Current = 27,
    DimensionMax = Current,
};

namespace SystemOfUnits {
// The index of the system in the units manager and the stored value of the setting.
enum Units : std::int32_t {
    Imperial = 0,
    Metric = 1,
};
}  // namespace SystemOfUnits

// The dimension a deprecated dimension stands for; every other dimension stands for
// itself. A value outside 0 to DimensionMax raises std::out_of_range.
Dimension getUnderlyingDimensionOf(Dimension dimension);
