#pragma once

#include "Core/Model/Devices/Serialization/PrimitiveValueTypes.h"
#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <cstring>
#include <optional>

class AbstractParam;
class BaseDurationParam;
class BoolParam;
class DateOnlyParam;
class DateOnlyType;
class DoubleParam;
class EnumParam;
class StringParam;
class TimeParam;
class TimeType;

// Conversions between typed parameters and the small fixed-size values of device
// messages; they define what VFIXED, VDATE and VTIME mean on the wire.
//
// A conversion towards the wire never wraps: a value that the wire type cannot hold gives
// no value (std::nullopt), so that the caller refuses the field instead of sending a
// different number. Integers are the exception because their field width belongs to the
// caller: intFromParam returns the full value and checkIntegerInRange says whether it fits.
//
// A conversion into a parameter assigns it with notification; a BaseException from the
// assignment gives false and leaves the parameter as it was. Stateless and thread-safe.
class PrimitiveSerialization {
public:
    PrimitiveSerialization() = delete;

    // The integer value of an integer-like parameter (see IntFromDataType); 0, reported,
    // for another kind. A value that does not fit a field of `size` bytes of the C type
    // `typeName` is logged on "Devices" and returned unchanged.
    static std::int32_t intFromParam(const AbstractParam& param, int size, const char* typeName);
    // Stores the value through DataTypeFromInt; false for a kind that takes no integer.
    static bool paramFromInt(std::int32_t value, AbstractParam& param);

    // The enumeration's value, range-checked and logged like intFromParam.
    static std::int32_t enumFromParam(const EnumParam& param, int size, const char* typeName);
    static bool paramFromEnum(std::int32_t value, EnumParam& param);

    static bool boolFromParam(const BoolParam& param);
    static bool paramFromBool(bool value, BoolParam& param);

    static InternationalString stringFromParam(const StringParam& param);
    static bool paramFromString(const InternationalString& text, StringParam& param);

    // The raw count of value * scale rounded half away from zero; none when it does not
    // fit a VFIXED (or the value is not a number).
    static std::optional<VFIXED> vfixedFromParam(const DoubleParam& param, int scale);
    static std::optional<VFIXED> vfixedFromDouble(const double& value, int scale);
    // Assigns raw / scale.
    static bool paramFromVFixed(std::int32_t raw, DoubleParam& param, int scale);

    // Days since 1 January 1990; 0 for an empty date; none for a date before that day or
    // more than 65535 days after it (6 June 2169).
    static std::optional<VDATE> vdateFromDateOnlyParam(const DateOnlyParam& param);
    static std::optional<VDATE> vdateFromDateOnly(const DateOnlyType& date);
    // Sets a copy of the parameter's date through convertFromVDateType and assigns it.
    static bool convertFromVDate(VDATE value, DateOnlyParam& param, bool zeroIsEmpty);
    // 1 January 1990 plus `value` days; 0 empties the date when zeroIsEmpty.
    static bool convertFromVDateType(VDATE value, DateOnlyType& date, bool zeroIsEmpty);

    // A duration in two-second units (halved, rounded towards zero); none for a negative
    // duration or one over 131071 seconds.
    static std::optional<VTIME> vtimeFromDuration(const BaseDurationParam& param);
    static bool durationParamFromVTime(VTIME value, BaseDurationParam& param);

    // The time of day of the stamp's wall clock in two-second units (0 to 43199); the same
    // wall clock that timeParamFromVTime sets, so a time reads back as it was written.
    static VTIME vtimeFromTimeParam(const TimeParam& param);
    // Sets the time of day to value * 2 seconds; false for a count past the day's end.
    static bool timeParamFromVTime(VTIME value, TimeParam& param);

    static TimeType timeTypeFromData(const TimeParam& param);
    static bool paramFromTimeType(const TimeType& time, TimeParam& param);

    // Whether the value fits a field of `size` bytes: signed, or unsigned when the C type
    // name holds a 'u'; any value fits 4 bytes (an unsigned 32-bit field carries its high
    // values as negative ints); a size over 4 is reported and fits nothing.
    static bool checkIntegerInRange(std::int32_t value, int size, const char* typeName);
    // The same test without any report, for callers whose value has been reported already.
    // Inline: every integer field of every message sent takes it.
    static bool integerFitsField(std::int32_t value, int size, const char* typeName) {
        if (size == 4) {
            return true;
        }
        if (size < 1 || size > 4) {
            return false;
        }
        const int bits = 8 * size;
        // A value that fits the signed and the unsigned field alike needs no look at the type.
        if (0 <= value && value < (std::int32_t{1} << (bits - 1))) {
            return true;
        }
        const bool isUnsigned = typeName != nullptr && std::strpbrk(typeName, "uU") != nullptr;
        const std::int64_t low = isUnsigned ? 0 : -(std::int64_t{1} << (bits - 1));
        const std::int64_t high = isUnsigned ? (std::int64_t{1} << bits) - 1 : (std::int64_t{1} << (bits - 1)) - 1;
        return low <= value && value <= high;
    }

    // The last time of day a VTIME can name (23:59:58).
    static constexpr VTIME kLastTimeOfDay = 43199;
};
