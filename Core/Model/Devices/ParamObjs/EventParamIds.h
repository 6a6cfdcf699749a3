#pragma once

#include <cstdint>

// The ids of the standard event parameters that code reads and writes by id. Every event
// class has them (some classes replace a parameter's kind, never its id); the names by
// which message templates refer to them live in EventParamRegistry.
namespace TQKR {

inline constexpr std::uint16_t EventDateTime = 100;
inline constexpr std::uint16_t EventDate = 101;
inline constexpr std::uint16_t EventTimeOfDay = 102;
inline constexpr std::uint16_t EventSequenceNumber = 103;
inline constexpr std::uint16_t EventType = 109;
inline constexpr std::uint16_t EventTroubleId = 110;
inline constexpr std::uint16_t Event_Category = 111;
inline constexpr std::uint16_t EventMessage = 112;
inline constexpr std::uint16_t EventState = 114;
inline constexpr std::uint16_t EventAcknowledged = 115;
inline constexpr std::uint16_t EventDisabled = 116;
inline constexpr std::uint16_t EventCleared = 118;
inline constexpr std::uint16_t EventInactive = 119;
inline constexpr std::uint16_t EventAddress = 120;
inline constexpr std::uint16_t EventDeviceType = 121;
inline constexpr std::uint16_t EventLocation = 124;
inline constexpr std::uint16_t EventSerialNumber = 128;
inline constexpr std::uint16_t EventUser = 130;
inline constexpr std::uint16_t EventSource = 131;
inline constexpr std::uint16_t EventComputerName = 132;
inline constexpr std::uint16_t EventTableType = 133;
inline constexpr std::uint16_t EventDeviceAddress = 1004;
inline constexpr std::uint16_t EventDetailedFault = 1553;
inline constexpr std::uint16_t EventModuleInfo = 1554;
inline constexpr std::uint16_t CurrentValue = 703;

// Names that only some families know get ids from the first custom id up to, not
// including, the last.
inline constexpr int FirstCustomEventId = 41000;
inline constexpr int LastCustomEventId = 41999;

}  // namespace TQKR
