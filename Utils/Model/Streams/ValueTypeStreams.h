#pragma once

class DateOnlyType;
class RecvStream;
class SendStream;
class TimeType;
class TypeVer;
class VersionType;

// The byte forms of the system's value types.
//
// VersionType, 4 bytes: the packed value rotated right by 8 bits, little-endian (patch
//   high byte, minor, major, patch low byte).
// TypeVer, 6 bytes: the type id as unsigned 16-bit, then the version.
// TimeType, 5 bytes: the low 32 bits of the seconds, then the low 8 bits of the
//   daylight-saving offset in minutes; reading replaces only those bits.
// DateOnlyType, 4 bytes: day, month, year - 2000 (signed), a zero byte; empty is all
//   zero, and so is a date outside the years 1872 to 2127. Reading never raises: missing bytes count as 0, and a day of 0 or a date that
//   does not exist gives the empty date.
SendStream& operator<<(SendStream& stream, const VersionType& version);
SendStream& operator<<(SendStream& stream, const TypeVer& typeVer);
SendStream& operator<<(SendStream& stream, const TimeType& time);
SendStream& operator<<(SendStream& stream, const DateOnlyType& date);
RecvStream& operator>>(RecvStream& stream, VersionType& version);
RecvStream& operator>>(RecvStream& stream, TypeVer& typeVer);
RecvStream& operator>>(RecvStream& stream, TimeType& time);
RecvStream& operator>>(RecvStream& stream, DateOnlyType& date);
