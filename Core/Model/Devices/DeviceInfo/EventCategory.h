#pragma once

// The categories of events. An event has a main category (what kind of condition it is)
// and a detailed one (which variant of it); a set of categories travels as a 32-bit mask
// in which bit n stands for category n.
namespace EventCategory {

enum EventCategory : int {
    None = 0,
    Alarm = 1,
    Supervisory = 2,
    MinorFault = 3,
    PreAlarm = 4,
    NonSupervisoryAlarm = 5,
    Warning = 6,
    Notify = 7,
    Advisory = 8,
    User = 9,
    SuppressionControl = 10,
    ZoneControl = 11,
    System = 12,
    SystemMode = 13,
    ValueChange = 14,
    Diagnostic = 15,
    Alert = 16,
    Action = 17,
    Fire1 = 18,
    Fire2 = 19,
    NonFireAlarm = 20,
    Disabled = 21,
    UrgentFault = 22,
    Trouble = 23,
    Supervisory1 = 24,
    Supervisory2 = 25,
    SupervisoryDetailed = 26,
    Analytics = 27,
    Addressability = 28,
    WalkTest = 29,
    MismatchedDevices = 30,
    GasLowAlarm = 31,
    GasHighAlarm = 32,
    Temperature = 35,
    HighTemperatureAlarm = 36,
    LowTemperatureAlarm = 37,
    Humidity = 38,
    HighHumidityAlarm = 39,
    LowHumidityAlarm = 40,
    Scan = 41,
    EventCategoryCount = 42
};

}  // namespace EventCategory
