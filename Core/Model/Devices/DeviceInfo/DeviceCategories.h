#pragma once

// The kinds of external device that a detector's inputs and outputs are wired to. Bit n
// of a category mask stands for category n.
namespace DeviceCategories {

enum DeviceCats : int {
    NullOutput = 0,
    AnalogSensor = 1,
    InputSwitch = 2,
    DryOutput = 3,  // contact output
    WetOutput = 4,  // NAC output
    SuppressionOutput = 5,
    CO2SuppressionOutput = 6,
    DeviceCatCount = 7
};

inline bool isDeviceCategory(int category) { return category >= 0 && category < DeviceCatCount; }

}  // namespace DeviceCategories
