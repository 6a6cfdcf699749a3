#pragma once

#include "Core/Model/Devices/Serialization/MessagePacker/MessagePacker.h"
#include "Core/Model/Devices/Serialization/MessagePacker/RawMessageValues.h"
#include "Core/Model/Devices/Serialization/PrimitiveSerialization.h"
#include "Core/Model/Devices/Serialization/PrimitiveValueTypes.h"
#include "Utils/Model/Base/DateOnlyType.h"
#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/TimeType.h"
#include "Utils/Model/Base/VersionType.h"
#include "Utils/Model/VParam/IntegerParam.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <typeinfo>
#include <utility>
#include <vector>

class AbstractParam;
class BaseAddressParam;

// The base of the family packers: the converters between parameters and the raw field
// values of device messages, used field by field by every message catalogue.
//
// Towards the wire a converter never sends a value the field cannot hold: it gives no
// value (std::nullopt, or false) and the packer refuses the message with
// BadParamsException; a text too long for its field raises StringRangeException. A
// parameter of the wrong kind is a broken precondition, reported, and is refused too.
//
// Towards the parameter a converter returns false when the parameter is of the wrong kind
// or refuses the value, so that the packer can name it in BadParamsException.
//
// Character arrays carry one encoding per field and are read the way they were written:
// wide fields hold UTF-16 units (charArrayFromData / dataFromWideCharArray), narrow fields
// hold ASCII bytes (asciiCharArrayFromData / dataFromCharArray).
class MessagePackerImpl : public MessagePacker {
public:
    explicit MessagePackerImpl(std::int32_t packetId) : MessagePacker(packetId) {}

    // A fresh, empty address parameter not tied to any element, for packers that build an
    // address before they know whose it is.
    virtual std::unique_ptr<BaseAddressParam> createAddressParam() const;

    // An integer-like parameter's value, when it fits a field of `size` bytes (1, 2 or 4) of
    // the C type `typeName` (unsigned when the name holds a 'u' or 'U').
    static std::optional<std::int32_t> intFromData(const AbstractParam& param, int size, const char* typeName) {
        // Most fields hold a plain integer parameter whose value fits: that case reads the
        // value directly, inline. Every other kind, and a value that does not fit (which
        // must be reported), takes the general path. Both give a flag and a plain int: an
        // optional returned from the general path would be merged through memory.
        std::int32_t value = 0;
        const IntegerParam* integer = plainInteger(param);
        bool fits = false;
        if (integer != nullptr) {
            value = integer->isEmpty() ? 0 : integer->getValue();
            fits = PrimitiveSerialization::integerFitsField(value, size, typeName);
        }
        if (!fits) {
            fits = intFromAnyParam(param, size, typeName, value);
        }
        if (!fits) {
            return std::nullopt;
        }
        return value;
    }
    static std::optional<std::int32_t> enumFromData(const AbstractParam& param, int size, const char* typeName);
    static std::optional<bool> boolFromData(const AbstractParam& param);

    // Fills the whole wide field: the text's units, a zero unit when there is room, zeros
    // after. A text that fills the field exactly goes without its zero unit; a longer one
    // raises StringRangeException with the limits 0 and the field's length. False, with
    // the field untouched, for a parameter that is not a text.
    static bool charArrayFromData(const AbstractParam& param, std::span<std::uint16_t> field);
    // The same for a narrow field; a unit outside ASCII makes it false, field untouched.
    static bool asciiCharArrayFromData(const AbstractParam& param, std::span<char> field);
    // The text, or the empty text for an empty parameter.
    static std::optional<InternationalString> stringFromData(const AbstractParam& param);
    // No parameter carries a whole raw structure: every call is a broken precondition,
    // reported, and the field is left as it is.
    static void structFromData(const AbstractParam& param, std::span<std::uint8_t> field);

    // Sets the mask's bits in the field when the value (negated when inverted) is true and
    // clears them when false, other bits kept; false for a mask wider than the field.
    static bool bitFieldFromData(const AbstractParam& param, std::span<std::uint8_t> field, std::uint32_t bitMask,
                                 bool inverted);

    // value * scale rounded half away from zero, when a VFIXED holds it.
    static std::optional<VFIXED> vfixedFromData(const AbstractParam& param, int scale);

    // At most four characters, each a decimal digit or a blank (white space); more raise
    // StringRangeException with the limits 0 and 4, any other character gives no value
    // rather than dropping the digit.
    static std::optional<VPIN> vpinFromData(const AbstractParam& param);

    // A duration in two-second units, or a time's time of day in two-second units; 0 for
    // an empty parameter; none for a duration a VTIME cannot hold.
    static std::optional<VTIME> vtimeFromData(const AbstractParam& param);
    // Days since 1 January 1990, 0 for an empty date; none for a date a VDATE cannot reach.
    static std::optional<VDATE> vdateFromData(const AbstractParam& param);
    static std::optional<DateOnlyType> dateFromData(const AbstractParam& param);
    // The integer's bits 23-16, 15-8 and 7-0; none for a value outside 0 to 0xFFFFFF.
    static std::optional<VNodeId> nodeIdFromData(const AbstractParam& param);

    // The version; false, with `version` untouched, for another kind.
    static bool versionFromData(const AbstractParam& param, VersionType& version);
    // Major, minor and patch; zeros for another kind or an empty version.
    static v_version versionFromData(const AbstractParam& param);
    static std::optional<TimeType> timeTypeFromData(const AbstractParam& param);
    // Seconds and daylight-saving offset; zeros for an empty time; none for a duration or
    // for seconds outside 32 bits.
    static std::optional<v_time> timeFromData(const AbstractParam& param);
    // The text's UTF-16 units, no terminator.
    static std::optional<std::vector<std::uint16_t>> textFromData(const AbstractParam& param);

    // The sub-address of each level from the address's lowest to its highest, with both
    // level numbers; the empty v_address (levels 0x06) for another kind or an empty
    // address; none when a level above 4 is present or a sub-address is wider than its
    // field (16 bits for levels 0 and 1, 8 bits above), which would go out cut down.
    static std::optional<v_address> addressFromData(const AbstractParam& param);

    static bool dataFromInt(AbstractParam& param, std::int32_t value);
    virtual bool dataFromEnum(AbstractParam& param, std::int32_t value) const;
    static bool dataFromBool(AbstractParam& param, bool value);
    // The units up to the first zero unit, or all of them.
    static bool dataFromWideCharArray(AbstractParam& param, std::span<const std::uint16_t> field);
    // The bytes up to the first zero byte, or all of them, as ASCII; a byte over 127 is
    // refused. The parameter's own refusal passes through as its exception.
    static bool dataFromCharArray(AbstractParam& param, std::span<const char> field);
    static bool dataFromString(AbstractParam& param, const InternationalString& text);
    // Not supported either way: reported, the parameter left as it is. It answers true so
    // that a packer calling it names no parameter as refused for the caller's mistake.
    static bool dataFromStruct(AbstractParam& param, std::span<const std::uint8_t> field);
    // True when any bit of the mask is set, negated when inverted.
    static bool dataFromBitField(AbstractParam& param, std::span<const std::uint8_t> field, std::uint32_t bitMask,
                                 bool inverted);
    static bool dataFromVFixed(AbstractParam& param, std::int32_t raw, int scale);
    // A duration becomes value * 2 seconds; a time keeps its date and takes value * 2
    // seconds as its time of day.
    static bool dataFromVTime(AbstractParam& param, VTIME value);
    // 1 January 1990 plus `value` days: 0 is that day, not an empty date.
    static bool dataFromVDate(AbstractParam& param, VDATE value);
    static bool dataFromDate(AbstractParam& param, const DateOnlyType& date);
    static bool dataFromNodeId(AbstractParam& param, const VNodeId& nodeId);
    static bool dataFromVersion(AbstractParam& param, const VersionType& version);
    static bool dataFromVersion(AbstractParam& param, const v_version& version);
    static bool dataFromTimeType(AbstractParam& param, const TimeType& time);
    // The offset is kept in whole minutes, cut toward zero; a duration is reported.
    static bool dataFromTime(AbstractParam& param, const v_time& time);
    static bool dataFromText(AbstractParam& param, const std::vector<std::uint16_t>& units);
    // A value that is not a number or infinite is refused: no device measures one.
    static bool dataFromFloat(AbstractParam& param, float value);
    // The address with each level from the lowest to the highest level number; a lowest
    // level above the highest is the empty address. A level number above 4 is refused. The
    // parameter's own refusal passes through as its exception.
    static bool dataFromAddress(AbstractParam& param, const v_address& address);
    // Digits from the top nibble: 15 is a blank, 0-9 the digit, 10-14 refused.
    static bool dataFromVPin(AbstractParam& param, VPIN value);

private:
    // The parameter when it is exactly an IntegerParam, not one of the kinds built on it
    // (enumerations, durations ...), which convert in ways of their own.
    static const IntegerParam* plainInteger(const AbstractParam& param) {
        return typeid(param) == typeid(IntegerParam) ? static_cast<const IntegerParam*>(&param) : nullptr;
    }
    static IntegerParam* plainInteger(AbstractParam& param) {
        return const_cast<IntegerParam*>(plainInteger(std::as_const(param)));
    }
    // intFromData for every parameter: the value through PrimitiveSerialization, which
    // reports one that does not fit; true when it fits.
    static bool intFromAnyParam(const AbstractParam& param, int size, const char* typeName, std::int32_t& value);
};
